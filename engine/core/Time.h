#pragma once
#include "engine/core/Services.h"

namespace engine {

// Frame clock of the running game, sampled once per frame by the loop. Scaled values stop at
// time scale 0; unscaled ones go on.
class Time {
public:
    static float deltaTime() { return S().deltaTime; }
    static float unscaledDeltaTime() { return S().unscaledDeltaTime; }
    static double time() { return S().time; }
    static double unscaledTime() { return S().unscaledTime; }
    static float timeScale() { return S().timeScale; }
    static void SetTimeScale(float scale) { S().timeScale = scale < 0.0f ? 0.0f : scale; }
    static float fixedDeltaTime() { return S().fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { S().fixedDeltaTime = dt > 0.0f ? dt : S().fixedDeltaTime; }
    // Longest scaled step one frame may feed the fixed ticks (caps the catch-up).
    static float maximumDeltaTime() { return S().maximumDeltaTime; }
    static void SetMaximumDeltaTime(float dt) { S().maximumDeltaTime = dt; }
    static long long frameCount() { return S().frameCount; }
    // Inside FixedUpdate, deltaTime() is fixedDeltaTime().

    // The game's clocks (time, unscaledTime) stand still while the world is suspended; run
    // time does not. Scripted input, --seconds and objects that run while the world is
    // suspended (a full-screen ad) read it. Equal to unscaledTime until the first suspension.
    static double realtimeSinceStartup() { return S().realtimeSinceStartup; }
    // Real seconds this frame lasted, whether the game ran in it or not.
    static float realDeltaTime() { return S().realDeltaTime; }

    static void Reset();

private:
    friend class World;
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.0f / 3.0f;
        long long frameCount = 0;
        double realtimeSinceStartup = 0.0;
        float realDeltaTime = 0.0f;
        float frameDeltaTime = 0.0f;  // deltaTime of the frame, restored after the fixed ticks
    };
    static State& S() { return Services::Current().Get<State>(); }
};

}  // namespace engine
