#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/GameMgr.h"
#include "orvoads/OrvoAdsMgr.h"
#include "tests/screens/ScreensWorld.h"
#include "ui/PanelGameOver.h"
#include "ui/PanelGaming.h"

namespace {

// The real game scene, a game started and then lost.
struct LostGame {
    ScreensWorld world;
    GameMgr* game = nullptr;
    PanelGameOver* panel = nullptr;

    LostGame() {
        world.engine().scenes().LoadSceneList();
        if (!world.engine().scenes().LoadSceneNow("play")) return;
        world.Run(0.2f);
        game = engine::World::Current()->FindObjectOfType<GameMgr>();
        if (!game) return;
        panel = game->panelGameOver.get();
        game->StartGame();
        world.Run(0.5f);
        game->OnGameOver(1.0f);
        world.Run(1.1f);  // the panel opens a second after the loss and shows an interstitial,
        // which holds the game until it closes by itself; the offer comes 0.3 s of game later
        world.Run(world.ads().autoCloseSeconds + 0.5f);
    }
    bool gamingShown() const { return game->panelGaming->gameObject()->activeSelf(); }
};

TEST(PlaySceneGameOver, TheContinueOfferResumesTheLostGameOrEndsOnTheOverView) {
    struct Case {
        const char* name;
        bool pressContinue;
    };
    const Case cases[] = {{"continue pressed", true}, {"countdown runs out", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LostGame g;
        ASSERT_NE(g.game, nullptr);
        ASSERT_NE(g.panel, nullptr);
        ASSERT_TRUE(g.panel->gameObject()->activeSelf());
        ASSERT_TRUE(g.panel->showcontinue->activeSelf());
        EXPECT_FALSE(g.game->run);
        int iconsOpened = 0;
        OrvoAdsMgr::Instance().OnIconAdOpened.Subscribe([&](OrvoAdsMgr*, const void*) { ++iconsOpened; });

        if (c.pressContinue) g.panel->ShowRewardAds();
        g.world.Run(6.0f);

        if (c.pressContinue) {
            EXPECT_TRUE(g.game->run);
            EXPECT_TRUE(g.gamingShown());
            EXPECT_FALSE(g.panel->gameObject()->activeSelf());
            EXPECT_EQ(iconsOpened, 0);  // nothing shown over the running game
        } else {
            EXPECT_FALSE(g.game->run);
            EXPECT_TRUE(g.panel->gameObject()->activeSelf());
            EXPECT_TRUE(g.panel->showover->activeSelf());
            EXPECT_FALSE(g.panel->showcontinue->activeSelf());
            EXPECT_EQ(iconsOpened, 1);  // the over view's icon ad
        }
    }
}

}  // namespace
