/*
 * Checks what the ad manager remembers when ads are requested or closed before it is initialised.
 * The manager is one shared instance, so a request left by one case would still be there in the
 * next. The table test therefore resets it before each case, runs the case's steps in order, then
 * takes a snapshot of the waiting state and compares it field by field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "orvoads/OrvoAdsMgr.h"

namespace {

struct Flags {
    bool icon;
    OrvoAdsIconPosition position;
    bool insert;
    bool reward;
};

Flags Read(const OrvoAdsMgr& m) {
    return {m.waitingIcon(), m.waitingIconPosition(), m.waitingInsert(), m.waitingReward()};
}

void Clear(OrvoAdsMgr& m) {
    m.CloseIcon();
    m.CloseInsert();
    m.CloseReward();
}

TEST(OrvoAdsMgr, IsOneSharedManager) { EXPECT_EQ(&OrvoAdsMgr::Instance(), &OrvoAdsMgr::Instance()); }

TEST(OrvoAdsMgr, BeforeInitRequestsAndClosesOnlyTurnTheirOwnFlags) {
    using Step = std::function<void(OrvoAdsMgr&)>;
    using P = OrvoAdsIconPosition;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // The position is compared even when no icon is waiting, so each case needs a defined
        // value for it. Cases that never ask for an icon expect Left, the position requested by
        // the reset in the loop.
        Flags expected;
    };
    const Step icon = [](OrvoAdsMgr& m) { m.ShowIcon(P::Left); };
    const Step insert = [](OrvoAdsMgr& m) { m.ShowInsert(); };
    const Step reward = [](OrvoAdsMgr& m) { m.ShowReward(); };
    const Case cases[] = {
        {"icon", {icon}, {true, P::Left, false, false}},
        {"a second icon request moves the pending one",
         {icon, [](OrvoAdsMgr& m) { m.ShowIcon(P::TopRight); }},
         {true, P::TopRight, false, false}},
        {"insert and reward wait side by side", {insert, reward}, {false, P::Left, true, true}},
        {"close icon leaves the others",
         {icon, insert, reward, [](OrvoAdsMgr& m) { m.CloseIcon(); }},
         {false, P::Left, true, true}},
        {"close insert leaves the reward",
         {insert, reward, [](OrvoAdsMgr& m) { m.CloseInsert(); }},
         {false, P::Left, false, true}},
        {"close reward leaves the insert",
         {insert, reward, [](OrvoAdsMgr& m) { m.CloseReward(); }},
         {false, P::Left, true, false}},
        {"closing with nothing pending", {[](OrvoAdsMgr& m) { Clear(m); }}, {false, P::Left, false, false}},
    };
    OrvoAdsMgr& mgr = OrvoAdsMgr::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear(mgr);
        mgr.ShowIcon(P::Left);  // a known position for the cases that do not set one
        // The close drops the request again but is expected to keep its position. After the second
        // case, which ends on TopRight, this pair brings the position back to Left with no icon
        // waiting.
        mgr.CloseIcon();
        for (const Step& step : c.steps) step(mgr);
        const Flags got = Read(mgr);
        EXPECT_EQ(got.icon, c.expected.icon);
        EXPECT_EQ(got.position, c.expected.position);
        EXPECT_EQ(got.insert, c.expected.insert);
        EXPECT_EQ(got.reward, c.expected.reward);
    }
    // The instance outlives this test, so the last case must not leave requests for later users in
    // the same process.
    Clear(mgr);
}

}  // namespace
