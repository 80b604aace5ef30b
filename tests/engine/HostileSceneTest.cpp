// Scene and template files written to hurt: duplicate values, templates that place
// themselves, absurd nesting, components left without the references they need.
#include <gtest/gtest.h>

#include "Needy.h"
#include "Probe.h"
#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/scene/CallList.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"

using engine::GameObject;

namespace {

// The resource root and the log capture are static state, so SetUp puts both in place before a
// test body runs. The engine is a member: it exists before SetUp and outlives the roots a test
// body holds in local variables.
class HostileSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Template names such as "templates/piece" are looked up below this folder, so it must be
        // set before the first Load.
        engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR "/tests/data/engine");
        engine::Debug::StartCapture();
    }
    void TearDown() override { engine::Debug::StopCapture(); }
    // The file name passed here is only a label for messages; the nesting test looks for it in the
    // log. The caller owns the returned roots, and they are in no world until AddRoots gets them.
    static std::vector<std::unique_ptr<GameObject>> Load(const std::string& xml) {
        return engine::SceneLoader::LoadText(xml, "hostile.xml");
    }
    // Looks at top-level objects only and gives the first with that name, or null. The vector
    // keeps ownership, so the pointer is good only as long as the object is.
    static GameObject* Root(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view name) {
        for (const auto& r : roots)
            if (r->name == name) return r.get();
        return nullptr;
    }
    engine::Engine e;
};

// A value set twice: the reader refills the list while the first fill's deferred writes
// still point into it. The last value wins, and nothing writes into freed memory (the
// sanitizer build catches that).
struct TwiceCase {
    const char* name;
    const char* xml;
    // Length of the list after the last value, not the sum of both values.
    size_t items;
};

class ValueSetTwice : public HostileSceneTest, public ::testing::WithParamInterface<TwiceCase> {};

TEST_P(ValueSetTwice, TheLastOneWins) {
    const auto roots = Load(GetParam().xml);
    GameObject* holder = Root(roots, "H");
    ASSERT_NE(holder, nullptr);
    // The list is read straight after loading, without adding the roots to a world or running a
    // frame, so the references must be resolved by the time Load returns.
    const auto* probe = holder->GetComponent<Probe>();
    ASSERT_EQ(probe->items.size(), GetParam().items);
    // A stands after H in each scene, so its name can be resolved only after H's list was filled.
    // Each surviving item must point to that one object.
    for (const auto& item : probe->items) EXPECT_EQ(item.get(), Root(roots, "A"));
}

// The list grows from one item to two, shrinks from four to one, and is emptied from two to none.
// TwoOverrides reaches the same refill another way: two Probe elements on a template instance,
// where the second one's three items win.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueSetTwice,
    ::testing::Values(
        TwiceCase{
            "ShorterThenLonger",
            R"(<scene><object name="H"><Probe items="A" items="A,A"/></object><object name="A"/></scene>)",
            2},
        TwiceCase{
            "LongerThenShorter",
            R"(<scene><object name="H"><Probe items="A,A,A,A" items="A"/></object><object name="A"/></scene>)",
            1},
        TwiceCase{
            "ThenEmpty",
            R"(<scene><object name="H"><Probe items="A,A" items=""/></object><object name="A"/></scene>)", 0},
        TwiceCase{
            "TwoOverrides",
            R"(<scene><instance template="templates/piece" name="H"><Probe items="A"/><Probe items="A,A,A"/></instance><object name="A"/></scene>)",
            3}),
    [](const auto& info) { return info.param.name; });

// The same rule for a list of calls: three Tick calls are replaced by the single Add(5), not
// joined with it.
TEST_F(HostileSceneTest, ACallListSetTwiceKeepsTheLastCalls) {
    const auto roots = Load(
        R"xml(<scene><object name="B"><Button onClick="P:Probe.Tick; P:Probe.Tick; P:Probe.Tick" onClick="P:Probe.Add(5)"/></object>
                                 <object name="P"><Probe/></object></scene>)xml");
    const auto* button = Root(roots, "B")->GetComponent<engine::ui::Button>();
    // Stops the test on a wrong size, because the next lines index the first call.
    ASSERT_EQ(button->onClick.calls.size(), 1u);
    EXPECT_EQ(button->onClick.calls[0].operation, "Add");
    EXPECT_EQ(button->onClick.calls[0].target.get(), Root(roots, "P"));
}

// Templates that place themselves: the chain of files is logged and the inner placement
// left out, instead of recursing until the stack runs out.
struct CycleCase {
    const char* name;
    const char* path;
    // Part of the error text to look for: the files in the order they were entered, ending with
    // the one that closes the loop.
    const char* chain;
};

class TemplateCycle : public HostileSceneTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(TemplateCycle, IsCutWithTheChainLogged) {
    // The scene places the template once, so a further placement can only come from the template
    // files.
    const auto roots = Load(std::string(R"(<scene><instance template=")") + GetParam().path +
                            R"(" name="Placed"/></scene>)");
    EXPECT_TRUE(engine::Debug::CapturedContains(GetParam().chain, engine::Debug::Level::Error))
        << "want: " << GetParam().chain;
    ASSERT_EQ(roots.size(), 1u) << "the outer placement still loads";
}

// A loop may close at once or through a second file. In ThroughAnother, loop_a leads to loop_b and
// back, so loop_a stands at both ends of the chain.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateCycle,
    ::testing::Values(
        CycleCase{"Itself", "templates/self", R"(needs itself ("templates/self" -> "templates/self"))"},
        CycleCase{"ThroughAnother", "templates/loop_a",
                  R"(needs itself ("templates/loop_a" -> "templates/loop_b" -> "templates/loop_a"))"},
        CycleCase{"ThroughItsOwnField", "templates/self_field",
                  R"(needs itself ("templates/self_field" -> "templates/self_field"))"}),
    [](const auto& info) { return info.param.name; });

TEST_F(HostileSceneTest, DeepNestingIsCutWithAnErrorNamingTheFile) {
    std::string xml = "<scene>";
    // Far more levels than the limit of 256, all with the same name, opened here and closed by the
    // loop below.
    for (int i = 0; i < 20000; ++i) xml += "<object name=\"n\">";
    for (int i = 0; i < 20000; ++i) xml += "</object>";
    xml += "</scene>";
    const auto roots = Load(xml);
    ASSERT_EQ(roots.size(), 1u);
    // Counts the root as level 1 and then follows first children down, so 256 is the number of
    // objects kept, root included.
    int depth = 1;
    for (const GameObject* o = roots[0].get(); !o->children().empty(); o = o->children()[0].get()) ++depth;
    EXPECT_EQ(depth, 256);
    EXPECT_TRUE(engine::Debug::CapturedContains(
        "hostile.xml: object \"n\": objects nest deeper than 256 levels", engine::Debug::Level::Error));
    // 20000 - 256 = 19744 levels are dropped, yet they must not log a line each.
    EXPECT_EQ(engine::Debug::ErrorCount(), 1) << "one line for the whole cut";
    // Loads the text again and gives this second tree to the world, so that a tree of the full
    // allowed depth is also added and stepped. It comes after the error count, which covers the
    // first load alone.
    e.world().AddRoots(engine::SceneLoader::LoadText(xml, "hostile.xml"), 0);
    e.Step(0.02f);
}

// A component whose required references the file left unset (or set to nothing) says so
// once and stays disabled: no hook runs, no call by name reaches it.
struct MissingCase {
    const char* name;
    // The Needy element as it stands in the scene, with the attributes under test.
    const char* needy;
    // The unset references as the message lists them, joined by a comma and a space.
    const char* which;
};

class MissingReferences : public HostileSceneTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingReferences, DisableTheComponentWithOneLine) {
    // B's button calls Poke on N by name, which gives the test a way in from outside the
    // component.
    const std::string xml =
        std::string("<scene><object name=\"N\">") + GetParam().needy +
        R"(</object><object name="A"/><object name="B"><Button onClick="N:Needy.Poke"/></object></scene>)";
    // The check has to be done by now: the component must read as disabled before any frame has
    // run.
    e.world().AddRoots(Load(xml), 0);
    auto* needy = e.world().Find("N")->GetComponent<Needy>();
    EXPECT_FALSE(needy->enabled());
    EXPECT_TRUE(needy->hasMissingReferences());
    EXPECT_TRUE(
        engine::Debug::CapturedContains(std::string("Needy on \"N\" is disabled: its required references ") +
                                            GetParam().which + " are not set",
                                        engine::Debug::Level::Error));
    // Enabling by hand must not get round the missing references.
    needy->SetEnabled(true);
    EXPECT_FALSE(needy->enabled()) << "it stays off";
    // Tries both ways to call Poke by name, through the button's call list and directly. Poke
    // writes through target, which is unset in most cases here, so neither call may reach it.
    e.world().Find("B")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    needy->CallOperation("Poke");
    for (int i = 0; i < 3; ++i) e.Step(0.02f);
    // Counted after the enable, the two calls and three frames, so none of them may repeat the
    // message.
    EXPECT_EQ(
        engine::Debug::CapturedCount(std::string("Needy on \"N\" is disabled: its required references ") +
                                     GetParam().which + " are not set"),
        1);
    // Start, Update and Poke each append to the target's name. In BadListItem the target is A, so
    // a call that got through would show up here as a changed name.
    EXPECT_EQ(e.world().Find("A")->name, "A") << "nothing followed a reference";
}

// A name that finds no object counts as unset, and one such item is enough to fail the whole
// helpers list. Bare leaves helpers out and only target is reported, so an empty list is no
// missing reference. Both expects the names in the order Needy describes them.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingReferences,
    ::testing::Values(MissingCase{"Bare", "<Needy/>", "target"},
                      MissingCase{"NoTarget", R"(<Needy helpers="A" optional="3"/>)", "target"},
                      MissingCase{"BadPath", R"(<Needy target="Nowhere" helpers="A"/>)", "target"},
                      MissingCase{"BadListItem", R"(<Needy target="A" helpers="A, Nowhere"/>)", "helpers"},
                      MissingCase{"Both", R"(<Needy target="" helpers="Nowhere"/>)", "target, helpers"}),
    [](const auto& info) { return info.param.name; });

TEST_F(HostileSceneTest, AComponentWithItsReferencesWorks) {
    auto roots =
        Load(R"(<scene><object name="N"><Needy target="A" helpers=""/></object><object name="A"/></scene>)");
    // Taken before the roots are moved. The move hands over the owning pointers, not the objects,
    // so this pointer still holds afterwards.
    GameObject* a = Root(roots, "A");
    e.world().AddRoots(std::move(roots), 0);
    e.Step(0.02f);
    // One step runs Start, which makes "A" into "A+", and then Update, which makes it "A+.".
    EXPECT_EQ(a->name, "A+.") << "Start, then a frame";
    EXPECT_FALSE(engine::Debug::CapturedContains("is disabled", engine::Debug::Level::Error));
}

TEST_F(HostileSceneTest, ACopyOfATemplateMissingAReferenceIsDisabledToo) {
    auto t = engine::Resources::Load<engine::Template>("templates/piece");
    ASSERT_TRUE(t && t->root);
    // The copy is made from the template's root, which stays as it was for later copies.
    GameObject* copy = engine::Instantiate(*t->root);
    copy->AddComponent<Needy>();  // added in code: the code sets its fields, no check
    EXPECT_TRUE(copy->GetComponent<Needy>()->enabled());
    EXPECT_FALSE(engine::Debug::CapturedContains("is disabled", engine::Debug::Level::Error));

    // This object is built by hand and never added to the world; it only serves as the source of a
    // copy. Its Needy has no target, so the copy made by Instantiate gets the check that
    // AddComponent above does not make.
    GameObject holder("Holder");
    holder.AttachComponent(std::make_unique<Needy>());
    GameObject* placed = engine::Instantiate(holder);
    EXPECT_FALSE(placed->GetComponent<Needy>()->enabled());
    EXPECT_TRUE(engine::Debug::CapturedContains(
        "Needy on \"Holder\" is disabled: its required references target are not set",
        engine::Debug::Level::Error));
}

}  // namespace
