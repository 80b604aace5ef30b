/*
 * Turns script text into a time-ordered list of events and replays that list into Input as run
 * time passes. ParseFile loads the text and Parse checks it line by line, so the player receives
 * only well-formed events. The player walks the list with one cursor, next_, and each ReadInput
 * call feeds what has come due. A click spans two calls: the press goes in during one and the
 * release at the start of the next.
 */
#include "engine/input/InputScript.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Decimal.h"
#include "engine/core/Quote.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace engine {

// Matches the whole name, case included, and an empty name fails like any unknown one. Script
// names can differ from the enumerators: "Left" is accepted, "LeftArrow" is not.
Parsed<KeyCode> InputScript::ParseKey(const std::string& name) {
    static const std::pair<const char*, KeyCode> kKeys[] = {
        {"Escape", KeyCode::Escape}, {"Left", KeyCode::LeftArrow}, {"Right", KeyCode::RightArrow},
        {"Up", KeyCode::UpArrow},    {"Down", KeyCode::DownArrow}, {"F11", KeyCode::F11},
        {"Space", KeyCode::Space},   {"Return", KeyCode::Return}, {"M", KeyCode::M}};
    for (const auto& [n, k] : kKeys)
        if (name == n) return k;
    return ParseError{"unknown key " + Quote(name)};
}

Parsed<std::vector<InputEvent>> InputScript::Parse(const std::string& text, const std::string& source) {
    std::vector<InputEvent> events;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Captures lineNo by reference, so an error carries the line being read when it is raised.
    auto fail = [&](std::string why) { return ParseError{std::move(why), source, lineNo}; };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();  // a script saved with CRLF
        std::istringstream words(line);
        std::string first;
        // A '#' starts a comment only as the first non-blank character; after an event it is read
        // as one more word.
        if (!(words >> first) || first[0] == '#') continue;
        InputEvent e;
        e.line = lineNo;
        const Parsed<double> time = ParseDecimal<double>(first);
        if (!time || *time < 0) return fail(Quote(first) + " is not a time in seconds");
        e.time = *time;
        // Equal times are allowed and keep their script order. The player stops at the first event
        // that is not due, so an earlier time further down would be held back.
        if (!events.empty() && e.time < events.back().time) return fail("events must be in time order");
        std::string verb;
        if (!(words >> verb)) return fail("missing event after the time");
        // Reads "x y" into e. With nothing left on the line the result is `optional`, which lets a
        // bare "up" through with hasPosition false; a lone x fails either way.
        auto readPos = [&](bool optional) -> bool {
            std::string wx, wy;
            if (!(words >> wx)) return optional;
            if (!(words >> wy)) return false;
            const Parsed<float> x = ParseDecimal<float>(wx), y = ParseDecimal<float>(wy);
            if (!x || !y || *x < 0 || *x > 1 || *y < 0 || *y > 1) return false;
            e.position = {*x, *y};
            e.hasPosition = true;
            return true;
        };
        if (verb == "down" || verb == "move") {
            e.kind = verb == "down" ? InputEvent::Kind::Down : InputEvent::Kind::Move;
            if (!readPos(false)) return fail(verb + " needs x y as fractions 0..1");
        } else if (verb == "up") {
            e.kind = InputEvent::Kind::Up;
            if (!readPos(true)) return fail("up takes an optional x y as fractions 0..1");
        } else if (verb == "click") {
            e.kind = InputEvent::Kind::Click;
            // Takes the rest of the line, so a name may contain spaces; trailing blanks become
            // part of it.
            std::getline(words >> std::ws, e.target);
            if (e.target.empty()) return fail("click needs an object name");
        } else if (verb == "key") {
            e.kind = InputEvent::Kind::Key;
            std::string name;
            words >> name;
            const Parsed<KeyCode> key = ParseKey(name);
            // ParseKey knows neither file nor line, so only its message is kept and fail adds
            // both.
            if (!key) return fail(key.error().message);
            e.key = *key;
        } else if (verb == "quit") {
            e.kind = InputEvent::Kind::Quit;
        } else {
            return fail("unknown event " + Quote(verb));
        }
        std::string extra;
        // Click is exempt because its name has already used up the line.
        if (e.kind != InputEvent::Kind::Click && (words >> extra)) return fail("unexpected " + Quote(extra));
        events.push_back(std::move(e));
    }
    return events;
}

Parsed<std::vector<InputEvent>> InputScript::ParseFile(const std::string& file) {
    // A folder opens as a stream too, and reads as empty: look first.
    std::error_code ec;
    std::ifstream in;
    // The error_code overload reports a missing path as false instead of throwing. Binary mode
    // keeps the bytes as they are; Parse strips the CR itself.
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    std::ostringstream ss;
    if (in.is_open()) ss << in.rdbuf();
    // An empty file is no error: copying nothing sets the fail bit on ss, not on in, and Parse
    // returns an empty list.
    if (!in.is_open() || in.bad()) return ParseError{"cannot read the file (not a readable file)", file};
    return Parse(ss.str(), file);
}

InputScriptPlayer::InputScriptPlayer(std::vector<InputEvent> events, glm::vec2 screenSize)
    : events_(std::move(events)), screen_(screenSize) {}

glm::vec2 InputScriptPlayer::ToScreen(glm::vec2 f) const {
    // Scales to pixels and flips y from top-left to bottom-left origin: on an 800x600 screen,
    // (0.5, 0.6) becomes (400, 240).
    return {f.x * screen_.x, (1.0f - f.y) * screen_.y};
}

void InputScriptPlayer::ReadInput() {
    // Must come before the event loop: an event due right after a click then finds the click
    // already released.
    if (releasePending_) {
        Input::FeedPointerUp(releaseAt_);
        releasePending_ = false;
    }
    const double now = Time::realtimeSinceStartup();
    // One call feeds every event that is due, so a long frame skips none. The small tolerance lets
    // an event in when rounding leaves the clock just short of its time.
    while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
        // The cursor moves on before the event is handled, so the early return for a click does
        // not replay it.
        const InputEvent& e = events_[next_++];
        switch (e.kind) {
            case InputEvent::Kind::Down:
                Input::FeedPointerDown(ToScreen(e.position));
                break;
            case InputEvent::Kind::Move:
                Input::FeedPointerMove(ToScreen(e.position));
                break;
            case InputEvent::Kind::Up:
                if (e.hasPosition)
                    Input::FeedPointerUp(ToScreen(e.position));
                else
                    Input::FeedPointerUp();
                break;
            case InputEvent::Kind::Click: {
                // Without a locator, or with no match, the click is logged and dropped and the
                // script carries on in the same call.
                std::optional<glm::vec2> at = locator_ ? locator_(e.target) : std::nullopt;
                if (!at) {
                    Debug::LogError("input script line " + std::to_string(e.line) + ": no clickable object " +
                                    Quote(e.target));
                    break;
                }
                // The locator already answers in bottom-left pixels, so ToScreen is not applied.
                Input::FeedPointerDown(*at);
                releasePending_ = true;
                releaseAt_ = *at;
                return;  // the release goes in next frame; later events wait for it
            }
            case InputEvent::Kind::Key:
                // A key event is a whole tap: press and release are fed in one call, unlike a
                // click.
                Input::FeedKey(e.key, true);
                Input::FeedKey(e.key, false);
                break;
            case InputEvent::Kind::Quit:
                Application::Quit();
                break;
        }
    }
}

}  // namespace engine
