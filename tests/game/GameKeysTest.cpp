// The back key steps back through the screens without ever quitting; M and the menu's sound
// button switch the sound, remembered between launches.
#include <gtest/gtest.h>

#include <functional>

#include "GameScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/AudioMgr.h"
#include "game/GameMgr.h"
#include "ui/MuteButton.h"
#include "ui/PanelGameOver.h"

namespace {

// The key is down for one whole frame and up for the next, so code that looks for the press or for
// the release has a step in which to see it. Both frames have run on return, so a caller can check
// the screen at once.
void Press(GameScene& s, engine::KeyCode key) {
    engine::Input::FeedKey(key, true);
    s.Frames(1);
    engine::Input::FeedKey(key, false);
    s.Frames(1);
}

// One way to press the back key: reach drives the scene to a screen, and the two lists hold object
// names that are looked up with Shown after the press. Shown is also false for an object that does
// not exist, so a name in hiddenAfter has to match the scene exactly to mean something.
struct BackCase {
    const char* name;
    std::function<void(GameScene&)> reach;
    std::vector<const char*> shownAfter;
    std::vector<const char*> hiddenAfter;
    float timeScaleAfter;
};

void Playing(GameScene& s) { s.Click("PlayButton"); }
void PauseMenu(GameScene& s) {
    s.Click("PlayButton");
    s.Click("PauseButton");
}
void LostSecond(GameScene& s) {
    s.Click("PlayButton");
    s.gm().OnEaterErr();
}
// The panel's interstitial holds the game until it closes by itself, three seconds later.
void ContinueOffer(GameScene& s) {
    LostSecond(s);
    // A failed ASSERT returns from this helper only, so a test that goes on afterwards has to ask
    // HasFatalFailure itself.
    ASSERT_TRUE(s.RunUntil([&] { return s.gm().panelGameOver->continueLeftTime > 0.0f; }, 5.0));
}
void OverView(GameScene& s) {
    LostSecond(s);
    // Nothing is pressed during the wait: the offer has to run out and give way by itself within
    // the 11 seconds.
    ASSERT_TRUE(s.RunUntil([&] { return s.Shown("OverView"); }, 11.0));
}
void Menu(GameScene&) {}

class BackKeyTest : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKeyTest, EscapeGoesBackOneScreenAndNeverQuits) {
    GameScene s;
    s.EnableClicks();
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    s.Run(0.5);
    const BackCase& c = GetParam();
    c.reach(s);
    // Without this return a failed reach would send Escape to the wrong screen and report
    // misleading failures.
    if (HasFatalFailure()) return;
    Press(s, engine::KeyCode::Escape);
    for (const char* name : c.shownAfter) EXPECT_TRUE(s.Shown(name)) << name;
    for (const char* name : c.hiddenAfter) EXPECT_FALSE(s.Shown(name)) << name;
    EXPECT_EQ(engine::Time::timeScale(), c.timeScaleAfter);
    EXPECT_FALSE(engine::Application::quitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyTest,
    ::testing::Values(
        BackCase{"PlayOpensThePauseMenu", Playing, {"PauseMenu", "PanelGaming"}, {"PanelMain"}, 0.0f},
        BackCase{"PauseMenuCloses", PauseMenu, {"PanelGaming"}, {"PauseMenu"}, 1.0f},
        BackCase{"TheLostSecondStays", LostSecond, {"PanelGaming"}, {"PauseMenu", "PanelMain"}, 1.0f},
        BackCase{"TheOfferGivesWayToTheOverView", ContinueOffer, {"OverView"}, {"ContinueView"}, 1.0f},
        BackCase{"TheOverViewGoesToTheMenu", OverView, {"PanelMain", "PlayButton"}, {"PanelGameOver"}, 1.0f},
        BackCase{"TheMenuStays", Menu, {"PanelMain", "PlayButton"}, {"PauseMenu"}, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackKeyTest, DecliningTheOfferShowsTheOverViewOnce) {
    GameScene s;
    s.EnableClicks();
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    ContinueOffer(s);
    Press(s, engine::KeyCode::Escape);
    // Read after the key press, so the check below covers only the six seconds that follow: a 1
    // here must have become 0 by then, and a 0 must have become 1.
    const int flips = engine::PlayerPrefs::GetInt("AdsShow", 0);
    s.Run(6.0);  // past the end of the countdown the offer had
    // ShowOver flips "AdsShow" and ShowAdsInsert flips it back: a second ShowOver would leave it flipped.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AdsShow", 0), 1 - flips);
    EXPECT_TRUE(s.Shown("OverView"));
}

// True only when music and effects are both muted; one muted source is not enough.
bool SourcesMuted() {
    AudioMgr* audio = AudioMgr::Instance();
    return audio->audioSourceBgm->mute && audio->audioSourceEffect->mute;
}

TEST(MuteTest, MAndTheMenuButtonSwitchTheSoundAndTheNextLaunchRemembers) {
    {
        // The inner block destroys the first scene and its engine before the second one is built,
        // so the two launches never overlap.
        GameScene s;
        s.EnableClicks();
        ASSERT_TRUE(s.OpenAsReturningPlayer());
        EXPECT_FALSE(SourcesMuted());
        Press(s, engine::KeyCode::M);
        EXPECT_TRUE(SourcesMuted());
        EXPECT_EQ(engine::PlayerPrefs::GetInt("muted", 0), 1);
        auto* button = s.engine().world().FindObjectOfType<MuteButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->icon->sprite, button->soundOff) << "the button shows the sound is off";

        s.Click("MuteButton");
        EXPECT_FALSE(SourcesMuted());
        EXPECT_EQ(button->icon->sprite, button->soundOn);
        s.Click("MuteButton");
        EXPECT_TRUE(SourcesMuted());
        // The stored file, read back as the next launch reads it.
        engine::PlayerPrefs::Open(s.prefsFile());
        EXPECT_EQ(engine::PlayerPrefs::GetInt("muted", 0), 1);
    }

    GameScene next;
    // This scene has a preference file of its own and does not inherit the first one's, so the
    // muted entry is written by hand.
    ASSERT_TRUE(next.Open("maxScore 5\nfirstLeft 0\nfirstRight 0\nmuted 1\n"));
    EXPECT_TRUE(SourcesMuted()) << "a muted game starts muted";
    Press(next, engine::KeyCode::M);
    EXPECT_FALSE(SourcesMuted());
}

}  // namespace
