/*
 * Checks the text scripts that replay input: Parse turns lines of time, verb and arguments into a
 * list of events, and InputScriptPlayer feeds such a list to Input while the engine steps. A bad
 * line makes Parse return nothing and fill the error string with the line number and the reason.
 * The parser tests need no engine; the player test builds one, hands over the parsed events and
 * reads Input after each frame.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Application.h"

using engine::InputEvent;
using engine::InputScript;

namespace {

TEST(InputScript, ParsesEveryVerb) {
    std::string error;
    const auto events = InputScript::Parse(
        "# a comment\n\n0.5 down 0.5 0.6\n0.55 move 0.3 0.6\n0.6 up\n0.7 up 0.1 0.2\n2.0 click Play Button\n"
        "3 key Escape\n4 quit\n",
        error);
    ASSERT_TRUE(events) << error;
    // Nine lines give seven events: the comment and the blank line make none.
    ASSERT_EQ(events->size(), 7u);
    const auto& e = *events;
    EXPECT_EQ(e[0].kind, InputEvent::Kind::Down);
    EXPECT_DOUBLE_EQ(e[0].time, 0.5);
    EXPECT_EQ(e[0].position, glm::vec2(0.5f, 0.6f));
    EXPECT_EQ(e[1].kind, InputEvent::Kind::Move);
    // Coordinates are optional for up, so the event has to say whether it carries any.
    EXPECT_FALSE(e[2].hasPosition);
    EXPECT_TRUE(e[3].hasPosition);
    EXPECT_EQ(e[4].kind, InputEvent::Kind::Click);
    // The name is the rest of the line, so it may contain spaces.
    EXPECT_EQ(e[4].target, "Play Button");
    EXPECT_EQ(e[5].key, engine::KeyCode::Escape);
    EXPECT_EQ(e[6].kind, InputEvent::Kind::Quit);
    EXPECT_EQ(e[6].line, 9);
}

struct BadLine {
    const char* text;
    const char* error;
};
class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheLine) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(GetParam().text, error));
    // Compares the whole message, so a change of wording in the parser must be made here as well.
    EXPECT_EQ(error, GetParam().error);
}

// Blank lines count in the line number, as the Tab case shows, and events out of order are
// reported at the later line.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptErrors,
    ::testing::Values(BadLine{"soon down 0.5 0.5", "line 1: \"soon\" is not a time in seconds"},
                      BadLine{"1 jump", "line 1: unknown event \"jump\""},
                      BadLine{"1 down 0.5", "line 1: down needs x y as fractions 0..1"},
                      BadLine{"1 down 1.5 0.5", "line 1: down needs x y as fractions 0..1"},
                      BadLine{"\n1 key Tab", "line 2: unknown key \"Tab\""},
                      BadLine{"1 click", "line 1: click needs an object name"},
                      BadLine{"2 up\n1 up", "line 2: events must be in time order"},
                      BadLine{"1 quit now", "line 1: unexpected \"now\""},
                      BadLine{"1", "line 1: missing event after the time"}));

// Times and positions are plain finite decimals: a NaN time never fires and would hold up
// every later event (a quit after it never quits). Bad input is quoted on one line.
INSTANTIATE_TEST_SUITE_P(
    Numbers, InputScriptErrors,
    ::testing::Values(BadLine{"nan quit", "line 1: \"nan\" is not a time in seconds"},
                      BadLine{"inf quit", "line 1: \"inf\" is not a time in seconds"},
                      BadLine{"1e400 quit", "line 1: \"1e400\" is not a time in seconds"},
                      BadLine{"0x10 quit", "line 1: \"0x10\" is not a time in seconds"},
                      BadLine{"1 down nan 0.5", "line 1: down needs x y as fractions 0..1"},
                      BadLine{"1 move 0.5 0x1", "line 1: move needs x y as fractions 0..1"},
                      BadLine{"\x01\x1b[2J down", "line 1: \"\\x01\\x1b[2J\" is not a time in seconds"},
                      BadLine{"1 key Esc\x7f", "line 1: unknown key \"Esc\\x7f\""}));

TEST(InputScript, ReadsCrlfLines) {
    std::string error;
    const auto e = InputScript::Parse("0.5 down 0.5 0.6\r\n1 click PlayButton\r\n2 quit\r\n", error);
    ASSERT_TRUE(e) << error;
    ASSERT_EQ(e->size(), 3u);
    // With the carriage return left on, the name would be "PlayButton\r" and match no object.
    EXPECT_EQ((*e)[1].target, "PlayButton");
}

TEST(InputScript, AFolderIsNoScript) {
    std::string error;
    EXPECT_FALSE(InputScript::ParseFile(MUNCHLANE_SOURCE_DIR "/tests", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(InputScriptPlayer, FeedsThePointerFrameExact) {
    engine::Engine e;
    std::string error;
    // Down and up share the time 0.1, so both are due in the first frame. The player must hold the
    // release back, or a press would begin and end between two looks at Input.
    auto events = InputScript::Parse("0.1 down 0.25 0.75\n0.1 up\n0.3 move 0.5 0.5\n0.4 quit\n", error);
    ASSERT_TRUE(events);
    // The second argument is the screen size in pixels that the fractions are scaled by.
    e.Emplace<engine::InputScriptPlayer>(std::move(*events), glm::vec2(720, 1280));
    struct Frame {
        bool down, held, up;
    };
    std::vector<Frame> frames;
    std::vector<glm::vec2> positions;
    for (int i = 0; i < 4 && !engine::Application::quitRequested(); ++i) {
        e.Step(0.1f);
        frames.push_back({engine::Input::GetMouseButtonDown(), engine::Input::GetMouseButton(),
                          engine::Input::GetMouseButtonUp()});
        positions.push_back(engine::Input::mousePosition());
    }
    // The loop ends early on a quit, so four frames mean that the quit at 0.4 did not come before
    // the fourth step.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_TRUE(frames[0].down && frames[0].held && !frames[0].up) << "a press is seen for a whole frame";
    EXPECT_TRUE(!frames[1].down && !frames[1].held && frames[1].up) << "its release comes the frame after";
    // x is 0.25 * 720 = 180, and y is flipped: (1 - 0.75) * 1280 = 320.
    EXPECT_EQ(positions[0], glm::vec2(180, 320))
        << "fractions from the top left become pixels from the bottom left";
    // The move at 0.3 falls into the third frame and goes to the middle of the screen.
    EXPECT_EQ(positions[2], glm::vec2(360, 640));
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
