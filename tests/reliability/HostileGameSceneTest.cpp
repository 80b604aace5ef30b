// The game's own components under hostile scene files: values set twice, and components the
// file left without the references they need.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "game/GameMgr.h"
#include "support/TempDir.h"
#include "ui/PanelGameOver.h"

namespace {

// Feeds small scenes written as text to a real engine, steps it at 60 frames a second, and then
// looks at the component fields and at the captured debug messages. The fixture gives each test
// its own engine and temporary data directory, and Play does the loading and the first second of
// frames. One group of tests sets a list twice and expects the later value alone to remain. The
// other leaves references unset and expects one message naming them, and a last test expects no
// such message from the real play scene.
class HostileGameScene : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the capture starts after the engine's
    // construction; it also stops before the engine is destroyed.
    HostileGameScene() { engine::Debug::StartCapture(); }
    ~HostileGameScene() override { engine::Debug::StopCapture(); }
    // Static because it runs while the fixture's members are still being initialized.
    static engine::EngineSettings Settings(const TempDir& dir) {
        engine::EngineSettings settings;
        settings.application.dataDir = dir.path().string();
        settings.application.openUrlsForReal = false;
        settings.resourcesRoot = MUNCHLANE_SOURCE_DIR "/assets";
        return settings;
    }
    // Loads the text as a scene into the world and lets it run a second.
    void Play(const std::string& xml) {
        e.world().AddRoots(engine::SceneLoader::LoadText(xml, "hostile.xml"), 0);
        for (int i = 0; i < 60; ++i) e.Step(1.0f / 60);
    }
    // Must stay declared before the engine: members are built in order and destroyed in reverse,
    // so the directory exists when Settings reads its path and outlives the engine.
    TempDir dir;
    engine::Engine e{Settings(dir)};
};

TEST_F(HostileGameScene, AListSetTwiceByDuplicateAttributes) {
    Play(R"(<scene><object><GameMgr gamingObj="A" gamingObj="A,A"/></object><object name="A"/></scene>)");
    auto* gm = e.world().FindObjectOfType<GameMgr>(true);
    ASSERT_NE(gm, nullptr);
    // Two entries, not three: the second attribute replaces the first one's list instead of adding
    // to it. Object A comes later in the text than the component that names it, and must still be
    // found.
    ASSERT_EQ(gm->gamingObj.size(), 2u);
    EXPECT_EQ(gm->gamingObj[1].get(), e.world().Find("A"));
}

TEST_F(HostileGameScene, AListSetTwiceByTwoOverrides) {
    Play(R"(<scene><object name="Canvas"><instance template="templates/ui/PanelGameOver" name="P">
              <PanelGameOver btns="Canvas/P/Card/OverView/ReplayButton, Canvas/P/Card/OverView/MenuButton, Canvas/P/Card/OverView/ReplayButton"/>
              <PanelGameOver btns="Canvas/P/Card/OverView/MenuButton"/>
            </instance></object></scene>)");
    auto* panel = e.world().FindObjectOfType<PanelGameOver>(true);
    ASSERT_NE(panel, nullptr);
    // The first override names three buttons and the second one, so a list that grew would hold
    // four.
    ASSERT_EQ(panel->btns.size(), 1u);
    ASSERT_NE(panel->btns[0].get(), nullptr);
    EXPECT_EQ(panel->btns[0]->name, "MenuButton");
}

// The first attribute holds two calls and the second one, so a single StartGame shows that the
// earlier calls were dropped. The list is only read here, not invoked.
TEST_F(HostileGameScene, ACallListSetTwice) {
    Play(
        R"xml(<scene><object name="B"><Button onClick="G:GameMgr.Reset; G:GameMgr.Reset" onClick="G:GameMgr.StartGame"/></object>
               <object name="G"/></scene>)xml");
    const auto* button = e.world().Find("B")->GetComponent<engine::ui::Button>();
    ASSERT_EQ(button->onClick.calls.size(), 1u);
    EXPECT_EQ(button->onClick.calls[0].operation, "StartGame");
}

// The missing names are one string that goes into the expected message as it stands, so their
// order and separators matter.
struct BareCase {
    const char* type;
    const char* missing;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BareGameComponent : public HostileGameScene, public ::testing::WithParamInterface<BareCase> {};

TEST_P(BareGameComponent, SaysWhichReferencesAreMissingAndStaysOff) {
    const std::string type = GetParam().type;
    Play("<scene><object name=\"X\"><" + type +
         "/></object>"
         "<object name=\"B\"><Button onClick=\"X:" +
         type + ".StartGame; X:" + type + ".OnGameOver; X:" + type + ".ShowContinue\"/></object></scene>");
    // Play has already run a second of frames, so the calls reach a component that has had its
    // chance to start. Each type gets the same three calls, and the frames after them give any
    // late effect time to show.
    e.world().Find("B")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    for (int i = 0; i < 10; ++i) e.Step(1.0f / 60);
    // Exactly one: the message must not come again with each frame or call.
    EXPECT_EQ(engine::Debug::CapturedCount(type + " on \"X\" is disabled: its required references " +
                                           GetParam().missing + " are not set"),
              1);
}

// A new required reference in one of these components has to be added to its string here. The type
// names also serve as test names.
INSTANTIATE_TEST_SUITE_P(
    Types, BareGameComponent,
    ::testing::Values(
        BareCase{"GameMgr",
                 "pausemenu, mymainmenu, mygameplay, panelMain, panelGaming, panelGameOver, player, boss, "
                 "leftEater, rightEater, food1, food2, foodNode, uiProgressLeft, uiProgressRight, HandGuid"},
        BareCase{"PanelGameOver", "scoreBest, score, showover, showcontinue, continuePro, continueText"},
        BareCase{"PanelGaming", "best, cur, exp"}, BareCase{"Boss", "spriteRenderer, uiProgress"},
        BareCase{"Player", "canvas"}, BareCase{"AudioMgr", "audioSourceEffect, audioSourceBgm"}),
    [](const auto& info) { return std::string(info.param.type); });

// Found by fuzzing the template reader: a copy of a panel template whose own reference
// names nothing was opened by its delayed call and followed the null reference.
TEST_F(HostileGameScene, ACopyOfAPanelWithABrokenReferenceStaysOff) {
    auto panel = engine::Resources::Load<engine::Template>("templates/ui/PanelGameOver");
    ASSERT_TRUE(panel && panel->root);
    // The reference is cleared on a clone, so the template that Resources loaded keeps its own.
    std::unique_ptr<engine::GameObject> broken = engine::CloneTree(*panel->root);
    broken->GetComponent<PanelGameOver>()->showover = nullptr;
    engine::Instantiate(*broken);
    for (int i = 0; i < 60; ++i) e.Step(1.0f / 60);  // its delayed ShowContinue comes due
    EXPECT_EQ(engine::Debug::CapturedCount(
                  "PanelGameOver on \"PanelGameOver\" is disabled: its required references showover are not set"),
              1);
}

TEST_F(HostileGameScene, TheShippedSceneMissesNothing) {
    ASSERT_TRUE(e.scenes().LoadSceneList());
    ASSERT_TRUE(e.scenes().LoadSceneNow("play"));
    for (int i = 0; i < 30; ++i) e.Step(1.0f / 60);
    // Looks for the part of the message common to all types, so a missing reference in any
    // component fails the test and prints its line.
    for (const auto& line : engine::Debug::Captured())
        EXPECT_EQ(line.text.find("is disabled: its required references"), std::string::npos) << line.text;
}

}  // namespace
