/*
 * Checks the panel shown during play: two score lines that refresh on a timer, and a coloured
 * flash that holds and then fades after a burst. Scores are written straight into the shared
 * DataModel and flashes are started through the panel's own methods. Each test then steps the
 * world by a chosen time and reads the texts, the flash colour and whether the flash object is
 * active.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "game/DataModel.h"
#include "tests/screens/ScreensWorld.h"
#include "ui/PanelGaming.h"

namespace {

struct Hud {
    ScreensWorld world;
    PanelGaming* panel = nullptr;

    Hud() {
        engine::GameObject* object = world.Place("templates/ui/PanelGaming");
        panel = object ? object->GetComponent<PanelGaming>() : nullptr;
    }
    std::string best() const { return panel->best->text; }
    std::string cur() const { return panel->cur->text; }
    // The flash is hidden by deactivating the object that carries it, so tests read that object's
    // active flag as well as the colour.
    engine::GameObject& flash() const { return *panel->exp->gameObject(); }
};

TEST(PanelGaming, LinesStayEmptyUntilTheFirstFixedTickThenRefreshAtOnce) {
    Hud hud;
    ASSERT_NE(hud.panel, nullptr);
    DataModel::Instance()._max_Score = 7;
    DataModel::Instance()._curScore = 3;
    // With text already in both lines, finding them empty later proves that the panel clears them
    // itself, whatever the template contains.
    hud.panel->best->text = "stale";
    hud.panel->cur->text = "stale";

    engine::Time::SetTimeScale(0.0f);  // frames run, fixed ticks do not
    hud.world.Run(0.1f);
    EXPECT_EQ(hud.best(), "");
    EXPECT_EQ(hud.cur(), "");

    engine::Time::SetTimeScale(1.0f);
    hud.world.Run(0.02f);
    EXPECT_EQ(hud.best(), "Best: 7");
    EXPECT_EQ(hud.cur(), "Score: 3");
}

TEST(PanelGaming, AScoreChangeShowsWithinHalfASecondNotAtOnce) {
    struct Case {
        float secondsAfterChange;
        const char* expectedScore;
    };
    // The last two times lie on either side of the half second refresh: 0.46 s is 23 frames and
    // must still show the old score, 0.54 s is 27 frames and must show the new one. The margin of
    // two frames keeps rounding from deciding the result.
    const Case cases[] = {{0.02f, "Score: 1"}, {0.3f, "Score: 1"}, {0.46f, "Score: 1"}, {0.54f, "Score: 12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsAfterChange);
        // A new world for each case restarts the refresh timer, so the times do not add up from
        // case to case.
        Hud hud;
        ASSERT_NE(hud.panel, nullptr);
        DataModel::Instance()._curScore = 1;
        hud.world.Run(0.02f);  // first refresh
        ASSERT_EQ(hud.cur(), "Score: 1");
        DataModel::Instance()._curScore = 12;
        hud.world.Run(c.secondsAfterChange);
        EXPECT_EQ(hud.cur(), c.expectedScore);
    }
}

TEST(PanelGaming, FlashTakesTheBurstersColourHoldsThenFadesAway) {
    struct Case {
        const char* name;
        std::function<void(PanelGaming&)> burst;
        std::function<engine::Color(const PanelGaming&)> colour;
    };
    const Case cases[] = {
        {"eater type1", [](PanelGaming& p) { p.ExpEater(FoodType::type1); },
         [](const PanelGaming& p) { return p.colorEaterType1; }},
        {"eater type2", [](PanelGaming& p) { p.ExpEater(FoodType::type2); },
         [](const PanelGaming& p) { return p.colorEaterType2; }},
        {"boss", [](PanelGaming& p) { p.ExpBoss(); }, [](const PanelGaming& p) { return p.colorBoss; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hud hud;
        ASSERT_NE(hud.panel, nullptr);
        hud.world.Run(0.02f);
        ASSERT_FALSE(hud.flash().activeSelf());
        // Read before the burst, so the check compares with the configured colour and not with one
        // the flash may already have changed.
        const engine::Color expected = c.colour(*hud.panel);

        c.burst(*hud.panel);
        EXPECT_TRUE(hud.flash().activeSelf());
        EXPECT_EQ(hud.panel->exp->color, expected);

        hud.world.Run(0.16f);  // still holding
        EXPECT_TRUE(hud.flash().activeSelf());
        EXPECT_FLOAT_EQ(hud.panel->exp->color.a, expected.a);

        // 0.46 s after the burst: the 0.2 s hold is over and the fade has run for 0.26 of its 0.5
        // s, so the alpha has dropped but the object is still active.
        hud.world.Run(0.3f);  // fading
        EXPECT_TRUE(hud.flash().activeSelf());
        EXPECT_LT(hud.panel->exp->color.a, expected.a);

        hud.world.Run(0.3f);  // 0.2 s hold + 0.5 s fade are over
        EXPECT_FALSE(hud.flash().activeSelf());
    }
}

TEST(PanelGaming, ASecondFlashDuringAFadeRecoloursAtOnceAndTheFirstFadeStillHides) {
    Hud hud;
    ASSERT_NE(hud.panel, nullptr);
    // A colour set here makes the boss flash recognisable even if the template gave both bursts
    // the same one.
    hud.panel->colorBoss = engine::Color{0.2f, 0.1f, 0.9f, 0.6f};
    hud.world.Run(0.02f);
    hud.panel->ExpEater(FoodType::type1);
    hud.world.Run(0.4f);  // the first fade is running

    hud.panel->ExpBoss();
    EXPECT_EQ(hud.panel->exp->color, hud.panel->colorBoss);
    EXPECT_TRUE(hud.flash().activeSelf());

    // Only 0.36 s have passed since the second burst, which alone would still be fading. The
    // object is hidden at this point because the first fade, 0.76 s old, has reached its end.
    hud.world.Run(0.36f);  // the first fade ends 0.7 s after the first burst
    EXPECT_FALSE(hud.flash().activeSelf());
}

}  // namespace
