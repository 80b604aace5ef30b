#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Parsed.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

// Scripted input, one event a line, time in seconds of run time (the game's unscaled time
// while nothing suspends the world; a script can close a full-screen ad), positions as
// fractions of the screen with 0,0 at the top left:
//   0.5 down 0.5 0.6      0.55 move 0.3 0.6      0.6 up
//   2.0 click PlayButton  (press and release on a UI object's centre)
//   3 key Escape          4 quit
// Blank lines and lines starting with '#' are ignored.
struct InputEvent {
    enum class Kind { Down, Move, Up, Click, Key, Quit };
    double time = 0.0;
    Kind kind = Kind::Down;
    glm::vec2 position{0.0f};  // fractions, top-left origin
    bool hasPosition = false;
    std::string target;        // Click: object name
    KeyCode key = KeyCode::Escape;
    int line = 0;
};

class InputScript {
public:
    // Reads a script; stops at the first bad line, whose number the error gives (with
    // `source`, the file's name, when there is one).
    static Parsed<std::vector<InputEvent>> Parse(const std::string& text, const std::string& source = {});
    static Parsed<std::vector<InputEvent>> ParseFile(const std::string& file);
    static Parsed<KeyCode> ParseKey(const std::string& name);
};

// Feeds a parsed script into Input, frame-exact: each event goes in on the first frame whose
// run time has reached it. A click presses at its time and releases a frame later.
class InputScriptPlayer final : public WorldModule {
public:
    // Where a UI object's centre is on screen (pixels, bottom-left origin); set by the UI.
    using Locator = std::function<std::optional<glm::vec2>(const std::string& objectName)>;

    InputScriptPlayer(std::vector<InputEvent> events, glm::vec2 screenSize);
    void SetLocator(Locator locator) { locator_ = std::move(locator); }
    void SetScreenSize(glm::vec2 size) { screen_ = size; }
    bool finished() const { return next_ >= events_.size() && !releasePending_; }

    void ReadInput() override;

private:
    glm::vec2 ToScreen(glm::vec2 fraction) const;

    std::vector<InputEvent> events_;
    size_t next_ = 0;
    glm::vec2 screen_;
    Locator locator_;
    bool releasePending_ = false;
    glm::vec2 releaseAt_{0.0f};
};

}  // namespace engine
