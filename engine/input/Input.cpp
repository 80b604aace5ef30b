/*
 * Collects input events in a queue and turns them into per-frame state once a frame. The Feed
 * functions only append; BeginFrame replays the queue in order, and the queries read the result,
 * which stays put until the next BeginFrame or EndContact.
 */
#include "engine/input/Input.h"

#include <array>
#include <vector>

#include "engine/core/Services.h"

namespace engine {
namespace {

struct Fed {
    enum Kind { Down, Move, Up, KeyDown, KeyUp } kind;
    glm::vec2 pos;
    bool hasPos;
    KeyCode key;
};

struct State {
    bool held = false, down = false, up = false;
    glm::vec2 pos{0.0f};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keys{}, keysDown{};
    std::vector<Fed> queue;
    std::vector<Fed> later;  // a press and release fed in one frame: the release waits a frame
    std::vector<Fed> work;

    State() {
        queue.reserve(64);
        later.reserve(16);
        work.reserve(64);
    }
};

State& S() { return Services::Current().Get<State>(); }

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
glm::vec2 Input::mousePosition() { return S().pos; }
bool Input::GetKeyDown(KeyCode key) { return S().keysDown[static_cast<size_t>(key)]; }
bool Input::GetKey(KeyCode key) { return S().keys[static_cast<size_t>(key)]; }

void Input::FeedPointerDown(glm::vec2 screen) { S().queue.push_back({Fed::Down, screen, true, KeyCode::Count}); }
void Input::FeedPointerMove(glm::vec2 screen) { S().queue.push_back({Fed::Move, screen, true, KeyCode::Count}); }
void Input::FeedPointerUp(glm::vec2 screen) { S().queue.push_back({Fed::Up, screen, true, KeyCode::Count}); }
void Input::FeedPointerUp() { S().queue.push_back({Fed::Up, {}, false, KeyCode::Count}); }
void Input::FeedKey(KeyCode key, bool down) { S().queue.push_back({down ? Fed::KeyDown : Fed::KeyUp, {}, false, key}); }

void Input::BeginFrame() {
    State& s = S();
    s.down = s.up = false;
    s.keysDown.fill(false);
    s.work.clear();
    // Events put off last frame are older than the queued ones, so they go first.
    s.work.insert(s.work.end(), s.later.begin(), s.later.end());
    s.work.insert(s.work.end(), s.queue.begin(), s.queue.end());
    s.later.clear();
    s.queue.clear();
    bool pressedThisFrame = false;
    for (size_t i = 0; i < s.work.size(); ++i) {
        const Fed& e = s.work[i];
        switch (e.kind) {
            case Fed::Down:
                s.pos = e.pos;
                // A second Down while the pointer is held moves it but is not a new press.
                if (!s.held) s.down = pressedThisFrame = true;
                s.held = true;
                break;
            case Fed::Move: s.pos = e.pos; break;
            case Fed::Up:
                if (pressedThisFrame) {  // keep the press visible for one whole frame
                    // The rest is put off along with the release, to keep the order. Down, Up,
                    // Down in one frame shows a press now; the next frame replays Up, Down and
                    // reports both a release and a new press.
                    s.later.assign(s.work.begin() + static_cast<long>(i), s.work.end());
                    // The break only leaves the switch, so the index is moved to the end to stop
                    // the loop.
                    i = s.work.size();
                    break;
                }
                if (e.hasPos) s.pos = e.pos;
                if (s.held) s.up = true;
                s.held = false;
                break;
            case Fed::KeyDown:
                // Repeated KeyDown events count once. A key pressed and released within one frame
                // still shows in GetKeyDown, though GetKey is already false.
                if (!s.keys[static_cast<size_t>(e.key)]) s.keysDown[static_cast<size_t>(e.key)] = true;
                s.keys[static_cast<size_t>(e.key)] = true;
                break;
            case Fed::KeyUp: s.keys[static_cast<size_t>(e.key)] = false; break;
        }
    }
}

// Drops the contact without reporting a release; the Up that follows later finds held false and
// stays silent too.
void Input::EndContact() {
    State& s = S();
    if (!s.down) s.held = false;  // a press of this very frame is a new contact
}

}  // namespace engine
