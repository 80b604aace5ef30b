/*
 * Loads the showcase scene with a timed input script and checks that clicks aimed at object names
 * reach the right buttons. SetUp wires the parts together: the script player asks the UI's locator
 * for the screen position of a name, and the tests then run the engine past the scripted times.
 * The second test calls the locator directly, on UI elements, a world object, an inactive object
 * and an unknown name.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectLayout.h"

namespace {

// The showcase scene, driven by a scripted click on its play button.
class ShowcaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR "/assets");
        // Each script line is a time in seconds, an action and the name of its target.
        auto script = engine::InputScript::Parse("0.2 click PlayButton\n0.5 click ShopButton\n");
        ASSERT_TRUE(script) << script.error().text();
        auto* player = e.Emplace<engine::InputScriptPlayer>(*script, glm::vec2(720, 1280));
        player->SetLocator(engine::ui::Presentation::Locate);
        engine::ui::Presentation::Install(e);
        ASSERT_TRUE(e.scenes().LoadSceneList());
        ASSERT_TRUE(e.scenes().LoadSceneNow("showcase"));
    }
    engine::ui::Button* ButtonNamed(const char* name) {
        engine::GameObject* o = e.world().Find(name);
        // Gives null both for a missing object and for an object without a button.
        return o ? o->GetComponent<engine::ui::Button>() : nullptr;
    }
    engine::Engine e;
};

TEST_F(ShowcaseTest, ScriptedClicksFindButtonsByName) {
    int play = 0, shop = 0;
    ButtonNamed("PlayButton")->onClick.AddListener([&] { ++play; });
    ButtonNamed("ShopButton")->onClick.AddListener([&] { ++shop; });
    // Stops at 0.4 s, between the clicks at 0.2 and 0.5, so the counts show which click hit which
    // button. The second run goes on to 0.8 s.
    e.RunFor(0.4, 1 / 60.f);
    EXPECT_EQ(play, 1);
    EXPECT_EQ(shop, 0);
    e.RunFor(0.4, 1 / 60.f);
    EXPECT_EQ(shop, 1);
}

TEST_F(ShowcaseTest, LocatesOnlyActiveObjects) {
    e.Step(1 / 60.f);
    engine::GameObject* play = e.world().Find("PlayButton");
    const auto centre = engine::ui::Presentation::Locate("PlayButton");
    ASSERT_TRUE(centre);
    const glm::vec4 r = engine::ui::RectLayout::ScreenRect(*play);
    EXPECT_EQ(*centre, glm::vec2(r.x + r.z / 2, r.y + r.w / 2));
    EXPECT_TRUE(engine::ui::Presentation::Locate("ArrowPlain")) << "world objects through the camera";
    play->SetActive(false);
    EXPECT_FALSE(engine::ui::Presentation::Locate("PlayButton"));
    EXPECT_FALSE(engine::ui::Presentation::Locate("NoSuchObject"));
}

}  // namespace
