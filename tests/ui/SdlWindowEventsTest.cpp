/*
 * Sends sequences of SDL window events to the input adapter and checks after each one whether the
 * world is held. Each event is followed by one engine step of half a second, and the world counts
 * as held when unscaled time stands still over it. A listener component records focus changes,
 * which must come as one loss and one gain however many events lie between them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/input/SdlInput.h"
#include "engine/scene/TypeInfo.h"

namespace {

// Hears focus changes as the game's components do.
class FocusListener : public engine::Component {
    ENGINE_COMPONENT(FocusListener)
  public:
    // One entry per call, in order, so repeated notices would show up as extra entries.
    std::vector<bool> focus;
    void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
};

ENGINE_REGISTER_COMPONENT(FocusListener)
void FocusListener::Describe(engine::TypeBuilder<FocusListener>&) {}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

struct Sequence {
    const char* name;
    std::vector<SDL_WindowEventID> events;
    // One entry for each event, true while the world must be held. A sequence has to end in front,
    // since the test expects focus to have come back.
    std::vector<bool> heldAfterEach;
};

class SdlWindowEventsTest : public ::testing::TestWithParam<Sequence> {};

// A window in the background holds the game as a phone app's is: no game time passes, focus
// lost and gained come once around the whole stay, and it plays on where it was.
TEST_P(SdlWindowEventsTest, TheGameIsHeldWhileTheWindowIsInTheBackground) {
    engine::Engine e;
    engine::SdlInput input(nullptr, {720, 1280});
    auto* listener = engine::GameObject::Create("game")->AddComponent<FocusListener>();
    // One ordinary frame before the first event; it is the 0.1 in the total at the end.
    e.Step(0.1f);
    std::vector<bool> held;
    for (SDL_WindowEventID id : GetParam().events) {
        input.Handle(WindowEvent(id), {});
        const double before = engine::Time::unscaledTime();
        e.Step(0.5f);
        // Exact comparison is right here: a held frame adds nothing at all to the time.
        held.push_back(engine::Time::unscaledTime() == before);
        EXPECT_EQ(e.world().suspended(), held.back());
    }
    EXPECT_EQ(held, GetParam().heldAfterEach);
    EXPECT_EQ(listener->focus, (std::vector<bool>{false, true}));
    const auto inFront = std::count(held.begin(), held.end(), false);
    // The last sequence, for example, has two of its six frames in front: 0.1 + 2 * 0.5 = 1.1
    // seconds.
    EXPECT_NEAR(engine::Time::unscaledTime(), 0.1 + 0.5 * static_cast<double>(inFront), 1e-6)
        << "only frames with the window in front count";
}

// Lost focus and a minimised window are separate reasons for the hold, so undoing one leaves the
// other in force. A reason is not counted: two FOCUS_LOST events are undone by one FOCUS_GAINED.
// Maximising ends a minimised state just as restoring does.
INSTANTIATE_TEST_SUITE_P(
    Windows, SdlWindowEventsTest,
    ::testing::Values(
        Sequence{"minimised_and_restored",
                 {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                 {true, false}},
        Sequence{"minimised_and_maximised",
                 {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED},
                 {true, false}},
        Sequence{"unfocused_and_focused",
                 {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                 {true, false}},
        Sequence{"hidden_and_shown", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, {true, false}},
        Sequence{"minimised_then_unfocused_is_back_only_when_both_are_undone",
                 {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                  SDL_WINDOWEVENT_FOCUS_GAINED},
                 {true, true, true, false}},
        Sequence{"events_that_change_nothing_leave_the_hold_as_it_is",
                 {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_FOCUS_LOST,
                  SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_SHOWN},
                 {true, true, true, true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
