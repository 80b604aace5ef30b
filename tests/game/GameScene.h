#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/Engine.h"
#include "support/TempDir.h"

class Boss;
class Eater;
class Food;
class GameMgr;

// The real "play" scene, headless, on a fixed 1/60 s clock, with its own preference file.
// The preference text given to Open is written before the scene loads.
class GameScene {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameScene();
    ~GameScene();

    // Loads the scene after writing `prefs` (lines "maxScore 5", "firstLeft 0", ...) to the
    // preference file. Returns false when the scene did not load.
    bool Open(const std::string& prefs = {});
    // A returning player whose guides are done: the lane never freezes for the guide.
    bool OpenAsReturningPlayer() { return Open("maxScore 5\nfirstLeft 0\nfirstRight 0\n"); }

    void Run(double seconds);
    void Frames(int count);
    // Steps frames until `done` holds or `seconds` pass; true when it held.
    template <class F>
    bool RunUntil(F done, double seconds) {
        const int frames = static_cast<int>(seconds / kFrame) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // Pointer clicks as a finger makes them; the scene must be opened with clicks on.
    // Click presses and releases on the named button's centre (closing a full-screen ad
    // first) and fails the test when it is not on screen.
    void EnableClicks();
    void Click(const char* name);
    void Tap(glm::vec2 at);
    bool Shown(const char* name);

    // Shows a piece of the kind and lifts it to world y.
    Food* Piece(int kind, float y);

    GameMgr& gm() const { return *gm_; }
    Eater& eaterOfKind(int kind) const;
    Boss& boss() const;
    engine::Engine& engine() { return engine_; }
    std::string prefsFile() const { return dir_.File("prefs.txt"); }
    const TempDir& dir() const { return dir_; }

  private:
    static engine::EngineSettings Settings(const TempDir& dir);

    TempDir dir_;
    engine::Engine engine_{Settings(dir_)};
    GameMgr* gm_ = nullptr;
};
