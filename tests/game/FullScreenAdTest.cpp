#include <gtest/gtest.h>

#include <vector>

#include "GameScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/AudioMgr.h"
#include "game/Boss.h"
#include "game/Food.h"
#include "game/GameMgr.h"
#include "platform/adnetwork/AdNetworkSettings.h"
#include "platform/adnetwork/AdOverlay.h"
#include "ui/PanelGameOver.h"

using engine::Debug;

namespace {

std::vector<adnetwork::AdOverlay*> Overlays() {
    std::vector<adnetwork::AdOverlay*> found;
    engine::World::Current()->FindObjectsOfType(found);
    return found;
}

std::vector<float> Heights(const GameMgr& gm) {
    std::vector<float> ys;
    for (const Food* f : gm.showingFood) ys.push_back(f->transform()->position().y);
    return ys;
}

// Full-screen ads that close by themselves after three real seconds, for one test.
struct AutoCloseAfterThreeSeconds {
    float saved = adnetwork::AdNetworkSettings::Current().autoCloseSeconds;
    AutoCloseAfterThreeSeconds() { adnetwork::AdNetworkSettings::Current().autoCloseSeconds = 3.0f; }
    ~AutoCloseAfterThreeSeconds() { adnetwork::AdNetworkSettings::Current().autoCloseSeconds = saved; }
};

// A swipe across the lane, fed as a player's pointer.
void Swipe(GameScene& s) {
    engine::Input::FeedPointerDown({360, 500});
    s.Frames(1);
    engine::Input::FeedPointerMove({100, 500});
    s.Frames(1);
    engine::Input::FeedPointerUp({100, 500});
    s.Frames(1);
}

// An interstitial shown over a running game (as on resuming from the pause menu) holds it:
// no piece rises, none reaches the boss, the music stops where it is, and swipes on the ad
// throw nothing. Once the ad closes by itself the game goes on from where it was.
TEST(FullScreenAdTest, AnInterstitialOverARunningGameHoldsItUntilItCloses) {
    GameScene s;  // first: it sets the resource folder the settings are read from
    AutoCloseAfterThreeSeconds autoClose;
    s.engine().Emplace<engine::AudioSystem>(true);
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    GameMgr& gm = s.gm();
    gm.StartGame();
    s.Run(1.5);  // pieces on the lane, the next interstitial loaded
    ASSERT_FALSE(gm.showingFood.empty());
    engine::AudioSource* music = AudioMgr::Instance()->audioSourceBgm.get();
    ASSERT_TRUE(music && music->isPlaying());

    gm.mypause();  // pausing shows the loaded interstitial;
    gm.mypause();  // resuming at once leaves it over the running game
    ASSERT_EQ(Overlays().size(), 1u);
    s.Frames(1);
    const Food* inWindow = s.Piece(0, -1.0f);  // a swipe now would throw it
    ASSERT_TRUE(inWindow->CanMove());
    const std::vector<float> before = Heights(gm);
    const float musicAt = music->time();
    const int bossBefore = s.boss().score;
    const auto lane = gm.showingFood;
    Swipe(s);
    s.Run(2.5);  // the ad closes by itself after 3 s
    ASSERT_EQ(Overlays().size(), 1u);
    EXPECT_EQ(Heights(gm), before) << "pieces rose under the ad";
    EXPECT_EQ(gm.showingFood, lane) << "pieces came or went under the ad";
    for (const Food* f : lane) EXPECT_EQ(f->pos, PosType::nil) << "a swipe on the ad threw a piece";
    EXPECT_EQ(s.boss().score, bossBefore);
    EXPECT_FLOAT_EQ(music->time(), musicAt);
    EXPECT_TRUE(Debug::CapturedContains("Audio paused: 1 sound"));

    ASSERT_TRUE(s.RunUntil([] { return Overlays().empty(); }, 1.0));
    s.Frames(2);
    EXPECT_GT(Heights(gm).front(), before.front()) << "the lane goes on once the ad is gone";
    EXPECT_GT(music->time(), musicAt);
    EXPECT_TRUE(Debug::CapturedContains("Audio resumed: 1 sound"));
    EXPECT_EQ(Debug::ErrorCount(), 0);
}

// The interstitial asked for at game over covers the continue offer: the offer's five
// seconds start only when the ad has gone.
TEST(FullScreenAdTest, TheContinueOffersFiveSecondsDoNotRunUnderTheGameOverAd) {
    GameScene s;  // first: it sets the resource folder the settings are read from
    AutoCloseAfterThreeSeconds autoClose;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    GameMgr& gm = s.gm();
    gm.StartGame();
    s.Run(1.5);
    gm.OnGameOver(1.0f);
    PanelGameOver& panel = *gm.panelGameOver;
    ASSERT_TRUE(s.RunUntil([] { return !Overlays().empty(); }, 1.5)) << "no interstitial at game over";
    s.Run(2.5);
    EXPECT_LE(panel.continueLeftTime, 0.0f) << "the offer started under the ad";

    ASSERT_TRUE(s.RunUntil([] { return Overlays().empty(); }, 1.0));
    ASSERT_TRUE(s.RunUntil([&] { return panel.continueLeftTime > 0.0f; }, 1.0));
    ASSERT_TRUE(panel.showcontinue->activeSelf());
    s.Run(4.8);
    EXPECT_TRUE(panel.showcontinue->activeSelf()) << "the offer lost time to the ad";
    EXPECT_GT(panel.continuePro->fillAmount, 0.0f);
    s.Run(0.4);
    EXPECT_TRUE(panel.showover->activeSelf());
    EXPECT_FALSE(panel.showcontinue->activeSelf());
}

}  // namespace
