/*
 * Turns the argument list into one Options value, or into a refusal at the first argument that
 * does not fit. A single left-to-right pass matches each option by its exact name, takes the next
 * argument when the option needs a value, and checks that value before storing it. Later code can
 * therefore rely on the ranges enforced here, for instance when it converts a scene index to int.
 * Options not given keep their defaults, and a repeated one keeps its last value.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/core/Decimal.h"
#include "engine/core/Quote.h"
#include "engine/platform/Application.h"

namespace app {
namespace {

// A step shorter than this would take days to reach any time worth a run.
constexpr float kMinFrameDt = 1e-4f;
// About 115 days.
constexpr double kMaxSeconds = 1e7;

// A build index when the whole value is a number (which must then name an int >= 0); else
// a scene name.
bool ValidScene(const std::string& s) {
    // The end pointer tells the two kinds apart: "12" is read to its end and is an index, while
    // "12b" stops at the b and is a name. A number too big for long long still has its digits
    // consumed, so errno is cleared first and then tested for ERANGE. Thus "-1" and "2147483648"
    // are refused instead of being taken as names.
    char* end = nullptr;
    errno = 0;
    const long long index = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0') return true;
    return errno != ERANGE && index >= 0 && index <= INT_MAX;
}

// Writes w and h only on success. The first number must end exactly at the first x and the second
// at the end of the text, so "720 x1280" and "720x1280px" both fail. A missing number reads as 0
// and falls below the minimum of 16; an overflowing one is clamped by strtol and exceeds 8192.
bool ParseSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    const long pw = std::strtol(s.c_str(), &end, 10);
    if (end != s.c_str() + x) return false;
    const long ph = std::strtol(s.c_str() + x + 1, &end, 10);
    if (*end != '\0' || pw < 16 || ph < 16 || pw > 8192 || ph > 8192) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

}  // namespace

std::string UsageText() {
    return "usage: munchlane [options]\n"
           "  --data-dir DIR     persistent data folder (preferences, ad folder, screenshots)\n"
           "  --assets-dir DIR   read-only assets from DIR (also $MUNCHLANE_ASSETS_DIR)\n"
           "  --headless         no window, no audio device; time advances by a fixed frame step\n"
           "  --frame-dt S       frame step for headless runs (default 1/60)\n"
           "  --size WxH         screen size in pixels (default 720x1280)\n"
           "  --seconds S        stop after S seconds of run time: frame steps (headless) or wall time;\n"
           "                     0: load, draw the first frame (for --screenshot) and stop\n"
           "  --scene NAME|IDX   start in this scene instead of the first\n"
           "  --lang en|zh|ar    system language seen by the game\n"
           "  --offline          internet reachability reports no connection\n"
           "  --input FILE       scripted input\n"
           "  --autoplay         a bot plays the game\n"
           "  --screenshot FILE  write the last frame as PNG\n"
           "  --log FILE         also write the diagnostic log there\n"
           "  --platform android|ios|desktop|editor   platform seen by the game\n"
           "  --os-description TEXT  operating-system description seen by the game\n"
           "  --remote-text URL  address of the remote text read at start-up\n"
           "  --seed N           seed every game from N (0 to 4294967295) instead of the clock\n"
           "  --help             this text\n";
}

// Parsing goes on after --help, so a bad argument beside it is still refused.
engine::Parsed<Options> ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    // The message names the option: that is the place of the fault.
    auto fail = [](std::string why) { return engine::ParseError{std::move(why)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, and the loop's own increment then steps past it. The next
        // argument is taken whatever it looks like: in "--log --headless" the log file is named
        // --headless. Returns false, leaving out untouched, when the list has ended.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--data-dir" || a == "--assets-dir" || a == "--scene" || a == "--input" ||
                   a == "--screenshot" || a == "--log") {
            // An empty value is refused here because an empty string in these fields means the
            // option was not given.
            if (!value(v) || v.empty()) return fail(a + " needs a value");
            if (a == "--data-dir") o.dataDir = v;
            if (a == "--assets-dir") o.assetsDir = v;
            if (a == "--scene") {
                if (!ValidScene(v))
                    return fail("--scene needs a name or a build index from 0 to " + std::to_string(INT_MAX));
                o.scene = v;
            }
            if (a == "--input") o.inputFile = v;
            if (a == "--screenshot") o.screenshot = v;
            if (a == "--log") o.logFile = v;
        } else if (a == "--frame-dt") {
            // A missing value becomes an empty ParseError, so it shares one test and one message
            // with text that is no number.
            const auto dt = value(v) ? engine::ParseDecimal<float>(v) : engine::ParseError{};
            if (!dt || *dt < kMinFrameDt || *dt > 1) return fail("--frame-dt needs seconds from 0.0001 to 1");
            o.frameDt = *dt;
        } else if (a == "--seconds") {
            const auto d = value(v) ? engine::ParseDecimal<double>(v) : engine::ParseError{};
            if (!d || *d < 0 || *d > kMaxSeconds) return fail("--seconds needs seconds from 0 to 10000000");
            o.seconds = *d;
        } else if (a == "--size") {
            // Writing straight into the options is fine, as a refusal discards them all.
            if (!value(v) || !ParseSize(v, o.width, o.height)) return fail("--size needs WxH, e.g. 720x1280");
        } else if (a == "--lang") {
            if (!value(v) || (v != "en" && v != "zh" && v != "ar" && v != "zh-hans" && v != "zh-hant"))
                return fail("--lang needs en, zh or ar");
            o.lang = v;
        } else if (a == "--remote-text") {
            if (!value(v) || v.empty()) return fail("--remote-text needs a URL");
            o.remoteText = v;
        } else if (a == "--os-description") {
            // Unlike the other texts, this one may be empty, which stands for the machine's own
            // description.
            if (!value(v)) return fail("--os-description needs a text");
            o.osDescription = v;
        } else if (a == "--platform") {
            // Only checks the name; the text is stored, and SettingsFrom in the runner parses it
            // again.
            if (!value(v) || !engine::Application::ParsePlatform(v))
                return fail("--platform needs android, ios, desktop or editor");
            o.platform = v;
        } else if (a == "--seed") {
            char* end = nullptr;
            // The first character must be a digit because strtoull also accepts blanks and signs:
            // it would turn "-1" into the largest 64-bit value.
            const bool given = value(v) && !v.empty() && std::isdigit(static_cast<unsigned char>(v[0]));
            const unsigned long long n = given ? std::strtoull(v.c_str(), &end, 10) : 0;
            // The order matters: end is still null when no number was given, so given is tested
            // before end is read. Overflow yields the largest unsigned long long, which the range
            // test refuses.
            if (!given || *end != '\0' || n > 0xFFFFFFFFull)
                return fail("--seed needs a whole number from 0 to 4294967295");
            o.seed = static_cast<std::uint32_t>(n);
        } else {
            return fail("unknown option " + engine::Quote(a) + " (try --help)");
        }
    }
    return o;
}

}  // namespace app
