// Every reader of outside data answers in one shape: good input gives the value, bad input
// gives no value and an error that says where the fault is (file, line, column or offset, as
// far as the reader knows them). Readers that step over bad lines report them the same way.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Color.h"
#include "engine/core/Decimal.h"
#include "engine/input/InputScript.h"
#include "engine/net/LocalUrl.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SettingsText.h"
#include "localization/LanguageFile.h"
#include "orvoads/OrvoAdsCatalogue.h"
#include "platform/adnetwork/AdNetworkSettings.h"
#include "platform/bridge/Base64.h"
#include "platform/share/ShareSettings.h"

namespace {

// What one read gave, whatever the reader's value type.
struct Verdict {
    bool ok = false;
    bool valueRight = false;   // the value is the one the good input holds
    std::string error;         // the stopping error's text, when not ok
    std::string firstSkipped;  // the first skipped part's text, if any
};

// Reduces a reader's result to plain fields, so that readers with different value types can share
// one test body. The check runs on the value when there is one; otherwise the error's text is kept
// and valueRight stays false.
template <class T, class Check>
Verdict Of(const engine::Parsed<T>& parsed, Check check) {
    Verdict v;
    v.ok = parsed.ok();
    if (v.ok)
        v.valueRight = check(*parsed);
    else
        v.error = parsed.error().text();
    // Skipped parts are looked at apart from ok, because a read can succeed and still have stepped
    // over something. The first one is enough for these tests, and an empty string stands for
    // none.
    if (!parsed.skipped().empty()) v.firstSkipped = parsed.skipped().front().text();
    return v;
}

// A read that returns no value of its own has nothing to check, so valueRight follows ok.
// ReadCatalogue comes through here, as its reader is handed the lists instead of returning them.
Verdict Of(const engine::Parsed<void>& parsed) {
    Verdict v;
    v.ok = v.valueRight = parsed.ok();
    if (!v.ok) v.error = parsed.error().text();
    if (!parsed.skipped().empty()) v.firstSkipped = parsed.skipped().front().text();
    return v;
}

// A catalogue reader with a fixed context and nowhere for items to point.
Verdict ReadCatalogue(const std::string& text) {
    // These lists last for this call, so the verdict tells whether the catalogue was accepted and
    // not which items it held.
    std::vector<OrvoAdsItem> icon, insert, reward;
    OrvoAdsCatalogue::Context context;
    context.adsId = "1";
    context.adsDir = "/nonexistent";
    return Of(OrvoAdsCatalogue::Read(text, context, {icon, insert, reward}));
}

// One row of the table below. The two reads are stored as functions returning a Verdict, which
// hides each reader's value type and puts off the reading until the test body calls them.
struct ReaderCase {
    const char* reader;
    std::function<Verdict()> good;
    std::function<Verdict()> bad;
    // Matched as a substring, so it may be just the start of the message, such as "prefs.txt:1:",
    // where the wording after the place is left free.
    const char* place;  // what the bad input's error (or skipped line) must say
    bool skips;         // the reader steps over the fault and still gives a value
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would show the raw bytes of the struct instead of the reader's name.
void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.reader; }

class Readers : public ::testing::TestWithParam<ReaderCase> {};

// Runs the good input first, which must give the right value and skip nothing, then the bad one.
// For bad input the outcome and the report are checked but valueRight is not, which is why most of
// the bad rows pass a check that just returns true.
TEST_P(Readers, GiveTheValueOrAnErrorThatNamesThePlace) {
    const ReaderCase& c = GetParam();
    const Verdict good = c.good();
    EXPECT_TRUE(good.ok) << good.error;
    EXPECT_TRUE(good.valueRight) << "good input gives the value it holds";
    EXPECT_TRUE(good.firstSkipped.empty()) << good.firstSkipped;

    const Verdict bad = c.bad();
    // Both branches are members of bad, so the reference binds without a copy and stays valid as
    // long as bad does.
    const std::string& report = c.skips ? bad.firstSkipped : bad.error;
    // One comparison covers both kinds of reader: with skips false the read must fail, with skips
    // true it must succeed in spite of the fault.
    EXPECT_EQ(bad.ok, c.skips) << (c.skips ? "a skipping reader still gives its value" : "no value");
    EXPECT_NE(report.find(c.place), std::string::npos) << "\"" << report << "\" should name " << c.place;
    // Several bad inputs contain newlines themselves, so this also catches a reader that quotes
    // its input unescaped.
    EXPECT_EQ(report.find('\n'), std::string::npos) << "one line: " << report;
}

// Kept at namespace scope so that the lambda in the table can use it without a capture. It holds
// one scale key, which the animation clip row counts.
const char kGoodClip[] = R"(<clip length="1"><key time="0" scale="1 1 1"/></clip>)";

// To cover another reader, add a row. The expected place shows how much that reader knows: a
// quoted value where it sees a lone string, a source name with a line where it reads a file, an
// offset for Base64.
INSTANTIATE_TEST_SUITE_P(
    All, Readers,
    ::testing::Values(
        ReaderCase{"decimal",
                   [] { return Of(engine::ParseDecimal<double>("2.5"), [](double d) { return d == 2.5; }); },
                   [] { return Of(engine::ParseDecimal<float>("1e40"), [](float) { return true; }); },
                   "\"1e40\"", false},
        ReaderCase{"colour",
                   [] {
                       // Eight digits are red, green, blue and alpha: ff gives 255 and the last
                       // pair, 80, gives 128. The bad input has four digits, a length this reader
                       // refuses.
                       return Of(engine::Color::Parse("#ff000080"),
                                 [](engine::Color c) { return c.R8() == 255 && c.A8() == 128; });
                   },
                   [] { return Of(engine::Color::Parse("#ff00"), [](engine::Color) { return true; }); },
                   "\"#ff00\"", false},
        ReaderCase{"input script",
                   [] {
                       return Of(engine::InputScript::Parse("0.5 down 0.5 0.6\n1 quit\n", "s.txt"),
                                 [](const auto& events) { return events.size() == 2; });
                   },
                   [] {
                       return Of(engine::InputScript::Parse("0.5 down 0.5 0.6\n1 jump\n", "s.txt"),
                                 [](const auto&) { return true; });
                   },
                   "s.txt:2: unknown event", false},
        ReaderCase{
            "key name",
            [] {
                return Of(engine::InputScript::ParseKey("Escape"),
                          [](engine::KeyCode k) { return k == engine::KeyCode::Escape; });
            },
            [] { return Of(engine::InputScript::ParseKey("Tab"), [](engine::KeyCode) { return true; }); },
            "\"Tab\"", false},
        ReaderCase{"command line",
                   [] {
                       return Of(app::ParseCommandLine({"--headless"}),
                                 [](const app::Options& o) { return o.headless; });
                   },
                   [] {
                       // A valid option comes first, so the error has to name the later option at
                       // fault and not simply the first argument.
                       return Of(app::ParseCommandLine({"--headless", "--size", "7"}),
                                 [](const app::Options&) { return true; });
                   },
                   "--size", false},
        ReaderCase{"animation clip",
                   [] {
                       return Of(engine::AnimationClip::Parse(kGoodClip, "anims/walk.xml"),
                                 [](const auto& clip) {
                                     return clip->length == 1.0f && clip->scales.keys().size() == 1;
                                 });
                   },
                   [] {
                       return Of(engine::AnimationClip::Parse("<clip>\n  <key scale=\"1 1 1\"/></clip>",
                                                              "anims/walk.xml"),
                                 [](const auto&) { return true; });
                   },
                   "anims/walk.xml:2:3: <key> needs a time", false},
        ReaderCase{"scene file",
                   [] {
                       // The size is tested before roots[0] is touched, so an empty result fails
                       // the check instead of reading past the end.
                       return Of(
                           engine::SceneLoader::LoadText("<scene><object name=\"A\"/></scene>",
                                                         "scenes/t.xml"),
                           [](const auto& roots) { return roots.size() == 1 && roots[0]->name == "A"; });
                   },
                   [] {
                       // Text cut off inside a tag is not XML at all. The expected message gives
                       // the source name without a line.
                       return Of(engine::SceneLoader::LoadText("<scene><object", "scenes/t.xml"),
                                 [](const auto&) { return true; });
                   },
                   "scenes/t.xml: not well-formed XML", false},
        ReaderCase{"preference file",
                   [] {
                       // After the header line, an entry is a type, a key and a value separated by
                       // tabs, here the integer x with value 3.
                       return Of(engine::PlayerPrefs::Parse("munchlane-prefs 1\nint\tx\t3\n", "prefs.txt"),
                                 [](const engine::PlayerPrefs::Values& v) {
                                     return v.at("x") == engine::PlayerPrefs::Value(3);
                                 });
                   },
                   [] {
                       // A wrong first line stops the whole read, so this row expects no value.
                       // The next row has the right header and a bad entry after it, which costs
                       // that entry alone.
                       return Of(engine::PlayerPrefs::Parse("garbage\n", "prefs.txt"),
                                 [](const auto&) { return true; });
                   },
                   "prefs.txt:1:", false},
        ReaderCase{"preference line",
                   [] {
                       // The header by itself is a complete file with no entries, and counts as
                       // good input.
                       return Of(engine::PlayerPrefs::Parse("munchlane-prefs 1\n", "prefs.txt"),
                                 [](const auto& v) { return v.empty(); });
                   },
                   [] {
                       return Of(engine::PlayerPrefs::Parse("munchlane-prefs 1\nint\tx\tmany\n", "prefs.txt"),
                                 [](const auto& v) { return v.empty(); });
                   },
                   "prefs.txt:2: a bad integer", true},
        ReaderCase{"language file",
                   [] {
                       return Of(
                           LanguageFile::Parse("<root><t id=\"A\" text=\"a\"/></root>", "english.xml"),
                           [](const auto& entries) { return entries.size() == 1 && entries[0].text == "a"; });
                   },
                   [] {
                       // The text ends inside an attribute value on the second line, and the error
                       // has to give that line.
                       return Of(LanguageFile::Parse("<root>\n<t id=\"A\" text=\"a", "english.xml"),
                                 [](const auto&) { return true; });
                   },
                   "english.xml:2:", false},
        ReaderCase{"settings text",
                   [] {
                       return Of(engine::ParseSettingsText("a = 1\n", "menu/settings"),
                                 [](const auto& entries) {
                                     // The value is still text at this level, so it is compared
                                     // with "1" and not with a number.
                                     return entries.size() == 1 && entries[0].value == "1";
                                 });
                   },
                   [] {
                       // The equals sign is missing, so the line is no entry. It is reported and
                       // stepped over, and the read still succeeds.
                       return Of(engine::ParseSettingsText("a 1\n", "menu/settings"),
                                 [](const auto&) { return true; });
                   },
                   "menu/settings:1: expected", true},
        ReaderCase{
            "ad network settings",
            [] {
                return Of(adnetwork::AdNetworkSettings::Parse("loadSeconds = 2\n", "adnetwork/settings"),
                          [](const auto& s) { return s.loadSeconds == 2.0f; });
            },
            [] {
                return Of(adnetwork::AdNetworkSettings::Parse("\nloadSeconds = soon\n", "adnetwork/settings"),
                          [](const auto&) { return true; });
            },
            "adnetwork/settings:2: bad value", true},
        ReaderCase{"share settings",
                   [] {
                       return Of(ShareSettings::Parse("shortLinkBase = x\n", "share/settings"),
                                 [](const ShareSettings& s) { return s.shortLinkBase == "x"; });
                   },
                   [] {
                       return Of(ShareSettings::Parse("what = 1\n", "share/settings"),
                                 [](const auto&) { return true; });
                   },
                   "share/settings:1: unknown key", true},
        ReaderCase{"ad catalogue", [] { return ReadCatalogue("<root/>"); },
                   [] { return ReadCatalogue("<root>\n  <!-- x --></root>"); }, "cfg.xml:2:", false},
        ReaderCase{"creative paths",
                   [] {
                       return Of(
                           OrvoAdsCatalogue::CreativePaths(
                               "<root><app><icon><c path=\"a.png\"/></icon></app></root>"),
                           [](const auto& paths) { return paths == std::vector<std::string>{"a.png"}; });
                   },
                   [] {
                       return Of(OrvoAdsCatalogue::CreativePaths("<root><app>x</app></root>"),
                                 [](const auto&) { return true; });
                   },
                   "cfg.xml:1:", false},
        ReaderCase{"ad times",
                   [] { return Of(OrvoAdsCatalogue::ParseSeconds(" 5 "), [](int s) { return s == 5; }); },
                   [] { return Of(OrvoAdsCatalogue::ParseSeconds("5s"), [](int) { return true; }); },
                   "\"5s\"", false},
        ReaderCase{"Base64",
                   [] {
                       // Four characters decode to three bytes. In the bad input the '!' follows
                       // those same four, so its offset, counted from 0, is 4.
                       return Of(bridge::Base64Decode("Zm9v"), [](const bridge::ByteArray& b) {
                           return b == bridge::ByteArray{'f', 'o', 'o'};
                       });
                   },
                   [] { return Of(bridge::Base64Decode("Zm9v!"), [](const auto&) { return true; }); },
                   "at offset 4", false},
        ReaderCase{"local URL",
                   [] {
                       // A file URL keeps its own absolute path, and the assets directory given as
                       // the second argument does not appear in the result.
                       return Of(engine::LocalUrl::ToPath("file:///tmp/x", "/assets"),
                                 [](const std::string& path) { return path == "/tmp/x"; });
                   },
                   [] {
                       // The ".." would lead out of the assets directory, so no path is given, and
                       // the error repeats the whole URL.
                       return Of(engine::LocalUrl::ToPath("jar:file:///a.apk!/assets/../x", "/assets"),
                                 [](const auto&) { return true; });
                   },
                   "jar:file:///a.apk!/assets/../x", false}),
    [](const auto& info) {
        // GoogleTest test names may hold letters, digits and underscores, so "ad network settings"
        // becomes "ad_network_settings". The results must stay unique: two readers that differ
        // just in punctuation would clash.
        std::string name;
        // The cast to unsigned char matters because isalnum is undefined for negative values,
        // which a plain char can hold.
        for (const char ch : std::string(info.param.reader))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// A field value is read inside a file that goes on loading: its fault is logged with the
// file, the object, the field, the value and why, and the value read before stays.
TEST(FieldValues, NameTheFileObjectAndFieldOfAFault) {
    // Capturing has to begin before the load, since the faults are logged while the scene is being
    // read.
    engine::Debug::StartCapture();
    // The good depth stands between two bad attributes, so the test shows that one fault does not
    // end the reading of the element.
    const auto roots = engine::SceneLoader::LoadText(
        R"(<scene><object name="Cam"><Camera orthographicSize="big" depth="2" backgroundColor="#12"/></object></scene>)",
        "scenes/t.xml");
    ASSERT_TRUE(roots);
    const auto* camera = roots->front()->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->depth, 2) << "the good value of the same element is read";
    // Compared with a fresh Camera instead of a number, so that changing the default does not
    // break this test.
    EXPECT_EQ(camera->orthographicSize, engine::Camera().orthographicSize) << "a bad value keeps the default";
    EXPECT_TRUE(engine::Debug::CapturedContains(
        "scenes/t.xml: object \"Cam\": bad Camera.orthographicSize \"big\": not a number",
        engine::Debug::Level::Error));
    // The file and object were checked in the message above; this one shows that a second fault in
    // the same element is logged as well.
    EXPECT_TRUE(engine::Debug::CapturedContains("bad Camera.backgroundColor \"#12\": not a colour",
                                                engine::Debug::Level::Error));
    engine::Debug::StopCapture();
}

// The place is part of every error's text in the same way, and a name from outside cannot
// break the line.
TEST(ParseError, PlacesTheFaultInOneWay) {
    struct Case {
        engine::ParseError error;
        const char* text;
    };
    // The offset is set apart from the other fields. In the cases below, 0 means an unknown line
    // or column and -1 an unknown offset.
    auto at = [](std::string source, int line, int column, std::int64_t offset) {
        engine::ParseError e{"bad", std::move(source), line, column};
        e.offset = offset;
        return e;
    };
    // A known line wins over the offset, as the first case shows by leaving out 40. The offset
    // appears when there is no line, and without a source the place is spelled out in words. A
    // newline in the source name comes out as a backslash and an n.
    const Case cases[] = {
        {at("f.xml", 3, 7, 40), "f.xml:3:7: bad"},          {at("f.xml", 3, 0, -1), "f.xml:3: bad"},
        {at("f.xml", 0, 0, 12), "f.xml: bad at offset 12"}, {at("", 2, 0, -1), "line 2: bad"},
        {at("", 2, 5, -1), "line 2, column 5: bad"},        {at("", 0, 0, -1), "bad"},
        {at("a\nb.txt", 1, 0, -1), "a\\nb.txt:1: bad"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.error.text(), c.text);
    EXPECT_EQ(engine::ParseError::At("ab\ncd", 4, "x", "bad").text(), "x:2:2: bad");
    EXPECT_EQ(engine::ParseError::At("ab", 99, "x", "bad").text(), "x:1:3: bad")
        << "an offset past the end stops there";
}

TEST(ParseError, CallersLogItInOneWay) {
    engine::Debug::StartCapture();
    // Builds a result that both failed and skipped something, so that one call has to log both
    // kinds.
    const engine::Parsed<int> parsed = [] {
        engine::Parsed<int> p = engine::ParseError{"bad", "f.txt", 4};
        p.Skip({"odd", "f.txt", 2});
        return p;
    }();
    engine::LogParseFaults(parsed, "Reader: ", "using defaults");
    // An assertion that ends the test, because the lines below index the first two entries.
    ASSERT_EQ(engine::Debug::Captured().size(), 2u);
    // The skipped part comes first, as a warning. The stopping error follows at error level, and
    // it alone carries the note on what the caller does instead.
    EXPECT_EQ(engine::Debug::Captured()[0].level, engine::Debug::Level::Warning);
    EXPECT_EQ(engine::Debug::Captured()[0].text, "Reader: f.txt:2: odd");
    EXPECT_EQ(engine::Debug::Captured()[1].level, engine::Debug::Level::Error);
    EXPECT_EQ(engine::Debug::Captured()[1].text, "Reader: f.txt:4: bad; using defaults");
    engine::Debug::StopCapture();
}

}  // namespace
