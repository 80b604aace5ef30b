#pragma once
#include <glm/glm.hpp>

namespace engine {

enum class KeyCode { Escape, LeftArrow, RightArrow, UpArrow, DownArrow, F11, Space, Return, M, Count };

// Input state as of this frame: the primary pointer (first touch or the left mouse button)
// and a few desktop keys. Positions are screen pixels with the origin at the bottom left.
// Window events and the scripted input both feed it through the Feed* calls; BeginFrame turns
// what was fed into this frame's went-down / released flags.
class Input {
public:
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static glm::vec2 mousePosition();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);

    // Feeding (window events, scripts, bots); takes effect at the next BeginFrame.
    static void FeedPointerDown(glm::vec2 screen);
    static void FeedPointerMove(glm::vec2 screen);
    static void FeedPointerUp(glm::vec2 screen);
    static void FeedPointerUp();
    static void FeedKey(KeyCode key, bool down);

    static void BeginFrame();
    // The pointer's contact, if it went down before this frame, belongs to no one any more
    // (it began while the game was suspended, or lasted over the suspension): it reads as up,
    // without a release, until the pointer goes down again.
    static void EndContact();
};

}  // namespace engine
