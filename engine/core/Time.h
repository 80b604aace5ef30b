#pragma once

namespace engine {

// Frame clock of the running game, sampled once per frame by the loop. Scaled values stop at
// time scale 0; unscaled ones go on.
class Time {
public:
    static float deltaTime() { return s_.deltaTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static double time() { return s_.time; }
    static double unscaledTime() { return s_.unscaledTime; }
    static float timeScale() { return s_.timeScale; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0.0f ? 0.0f : scale; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { s_.fixedDeltaTime = dt > 0.0f ? dt : s_.fixedDeltaTime; }
    // Longest scaled step one frame may feed the fixed ticks (caps the catch-up).
    static float maximumDeltaTime() { return s_.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float dt) { s_.maximumDeltaTime = dt; }
    static long long frameCount() { return s_.frameCount; }
    // Inside FixedUpdate, deltaTime() is fixedDeltaTime().

    // The game's clocks (time, unscaledTime) stand still while the world is suspended; run
    // time does not. Scripted input, --seconds and objects that run while the world is
    // suspended (a full-screen ad) read it. Equal to unscaledTime until the first suspension.
    static double realtimeSinceStartup() { return s_.realtimeSinceStartup; }
    // Real seconds this frame lasted, whether the game ran in it or not.
    static float realDeltaTime() { return s_.realDeltaTime; }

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
    static State s_;
};

}  // namespace engine
