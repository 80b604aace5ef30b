// With a run seed, each new game of the run draws its own sequence (the binary test in
// tests/app shows the whole run repeating).
#include <gtest/gtest.h>

#include <vector>

#include "GameScene.h"
#include "engine/core/Random.h"
#include "game/GameMgr.h"

namespace {

std::vector<int> DrawsAfterAReset(GameMgr& gm) {
    gm.Reset();
    std::vector<int> draws;
    for (int i = 0; i < 16; ++i) draws.push_back(engine::Random::Range(0, 1000));
    return draws;
}

TEST(RunSeedTest, EachGameOfASeededRunDrawsItsOwnSequence) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    engine::Random::SetRunSeed(5u);
    const auto first = DrawsAfterAReset(s.gm());
    const auto second = DrawsAfterAReset(s.gm());
    EXPECT_NE(first, second);
}

}  // namespace
