/*
 * Checks alpha fades on a UI image by stepping an Engine in fixed frames and reading the alpha
 * after them. The tests share one image and a counter of completion callbacks, which together show
 * how far a fade went and whether it ended normally, was killed or lost its graphic.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace {

// Frames of 1/8 s against fades of half a second: four frames each.
constexpr float kFrame = 0.125f;

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        flash = engine::GameObject::Create("Flash")->AddComponent<engine::ui::Image>();
        e.Step(kFrame);
    }
    // Alpha after each frame.
    std::vector<float> Run(int frames) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            e.Step(kFrame);
            seen.push_back(flash->color.a);
        }
        return seen;
    }

    engine::Engine e;
    engine::ui::Image* flash = nullptr;
    int completions = 0;
};

TEST_F(TweenTest, AFadeReachesItsTargetAndCallsBackOnce) {
    engine::Tween::FadeAlpha(flash, 0.0f, 0.5f, [this] { ++completions; });
    // Half a second is four frames, so the alpha drops by 0.25 per frame. These values are exact
    // in binary, which makes the plain comparison of floats possible.
    EXPECT_EQ(Run(6), (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AFadeStartsFromTheAlphaItFindsAndTouchesOnlyTheAlpha) {
    flash->color = {1.0f, 0.0f, 0.0f, 0.5f};
    engine::Tween::FadeAlpha(flash, 1.0f, 0.5f);
    Run(2);
    flash->color = {0.0f, 0.0f, 1.0f, 1.0f};  // a new colour while the fade runs
    Run(1);
    // Three of four frames from 0.5 to 1 give 0.5 + 0.5 * 0.75 = 0.875, while the new colour
    // stays.
    EXPECT_EQ(flash->color, (engine::Color{0.0f, 0.0f, 1.0f, 0.875f}));
    Run(3);
    EXPECT_FLOAT_EQ(flash->color.a, 1.0f);
}

TEST_F(TweenTest, AFadeStandsStillAtTimeScaleZero) {
    engine::Tween::FadeAlpha(flash, 0.0f, 0.5f, [this] { ++completions; });
    Run(1);
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(Run(10), std::vector<float>(10, 0.75f));
    engine::Time::SetTimeScale(1.0f);
    // One frame ran before the pause, so three more finish the fade.
    Run(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ADestroyedGraphicEndsTheFadeWithoutTheCall) {
    engine::Tween::FadeAlpha(flash, 0.0f, 0.5f, [this] { ++completions; });
    Run(1);
    engine::Destroy(flash->gameObject());
    // Run reads the image after its frames, so the pointer is dropped and the frames are stepped
    // directly.
    flash = nullptr;
    for (int i = 0; i < 8; ++i) e.Step(kFrame);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ACallbackMayStartTheNextFadeAndKillAllEndsFadesSilently) {
    engine::Tween::FadeAlpha(flash, 0.0f, 0.25f, [this] {
        ++completions;
        engine::Tween::FadeAlpha(flash, 1.0f, 0.25f, [this] { ++completions; });
    });
    // The first fade ends on the second frame and calls back; the fade started there makes its
    // first move on the third.
    EXPECT_EQ(Run(4), (std::vector<float>{0.5f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(completions, 2);

    engine::Tween::FadeAlpha(flash, 0.0f, 0.5f, [this] { ++completions; });
    Run(1);
    engine::Tween::KillAll();
    // Killing leaves the alpha where it was instead of jumping to the target.
    EXPECT_EQ(Run(4), std::vector<float>(4, 0.75f));
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, FadesSurviveASceneLoadOnlyWithTheirGraphic) {
    engine::Tween::FadeAlpha(flash, 0.0f, 0.5f, [this] { ++completions; });
    auto* kept = engine::GameObject::Create("Kept")->AddComponent<engine::ui::Image>();
    kept->gameObject()->DontDestroyOnLoad();
    // Adding 10 tells this callback apart from the other one: a total of 10 means just this fade
    // completed.
    engine::Tween::FadeAlpha(kept, 0.0f, 0.5f, [this] { completions += 10; });
    e.world().DestroyRootsNow(true);
    // Run reads the alpha through `flash`, whose own image is gone after the load.
    flash = kept;
    EXPECT_EQ(Run(4).back(), 0.0f);
    EXPECT_EQ(completions, 10);
}

}  // namespace
