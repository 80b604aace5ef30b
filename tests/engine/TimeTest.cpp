/*
 * Steps a whole engine with chosen frame lengths and checks how its clocks and fixed ticks follow.
 * A component counts the ticks it receives, and a table varies frame length, time scale and number
 * of frames. The scale is set through static calls and not on the engine, so each test puts it
 * back to 1 at its end.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"

namespace {

class TickCounter : public engine::Component {
    ENGINE_COMPONENT(TickCounter)
public:
    int ticks = 0;
    float seenDelta = 0.0f;
    void FixedUpdate() override {
        ++ticks;
        seenDelta = engine::Time::deltaTime();
    }
};
ENGINE_REGISTER_COMPONENT(TickCounter)
void TickCounter::Describe(engine::TypeBuilder<TickCounter>&) {}

struct TickCase {
    float frameDt;
    float timeScale;
    int frames;
    int expectedTicks;
};

class FixedTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(FixedTicks, ComeFromAccumulatedScaledTime) {
    const TickCase c = GetParam();
    engine::Engine host;
    engine::Time::SetFixedDeltaTime(0.02f);
    // Caps the 5 s frame: 1/3 s holds 16 steps, as 16 * 0.02 = 0.32 and a 17th would need 0.34.
    engine::Time::SetMaximumDeltaTime(1.0f / 3.0f);
    auto* counter = engine::GameObject::Create("t")->AddComponent<TickCounter>();
    engine::Time::SetTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i) host.Step(c.frameDt);
    EXPECT_EQ(counter->ticks, c.expectedTicks);
    // Without a tick seenDelta is still its initial 0, so the paused case has nothing to compare.
    if (c.expectedTicks > 0) {
        EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f) << "deltaTime inside a tick is the tick";
    }
    engine::Time::SetTimeScale(1.0f);
}

// Ticks are frames * frameDt * timeScale / 0.02. The case of 2.5 ticks a frame reaches 10 only if
// the half tick left over is carried into the next frame; dropping it would give 4 * 2 = 8.
INSTANTIATE_TEST_SUITE_P(Cases, FixedTicks,
                         ::testing::Values(TickCase{1.0f / 60, 1.0f, 60, 50},    // one second
                                           TickCase{0.05f, 1.0f, 4, 10},         // 2.5 ticks a frame
                                           TickCase{1.0f / 60, 0.5f, 120, 50},   // half speed
                                           TickCase{1.0f / 60, 2.0f, 30, 50},    // double speed
                                           TickCase{1.0f / 60, 0.0f, 300, 0},    // paused: none
                                           TickCase{5.0f, 1.0f, 1, 16}));        // a long stall: capped at 1/3 s

TEST(Time, ScaledTimeStandsStillAtScaleZeroWhileUnscaledGoesOn) {
    engine::Engine host;
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) host.Step(0.1f);
    EXPECT_DOUBLE_EQ(engine::Time::time(), 0.0);
    EXPECT_NEAR(engine::Time::unscaledTime(), 1.0, 1e-6);
    EXPECT_EQ(engine::Time::frameCount(), 10);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.1f);
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
