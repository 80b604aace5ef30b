// The language manager: the language a system language selects, lookups, Arabic display
// texts, registrations, and language files that are damaged or missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "LanguageFixture.h"
#include "engine/core/Debug.h"
#include "engine/text/ArabicShaper.h"
#include "localization/LocalizedImage.h"
#include "localization/LocalizedTextUI.h"
#include "tests/localization/SpyText.h"

namespace {

using engine::SystemLanguage;
using ::testing::HasSubstr;
using Lan = Localization::LanguageType;

// Matches part of a line, so a case can name just the place or the message. Lines below or beside
// the Error level do not count.
bool Logged(const std::string& part) {
    for (const auto& line : engine::Debug::Captured())
        if (line.level == engine::Debug::Level::Error && line.text.find(part) != std::string::npos)
            return true;
    return false;
}

// --- The language chosen -------------------------------------------------------------------

struct ChoiceCase {
    // Becomes part of the test's name unchanged, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    SystemLanguage system;
    Lan chosen;
};

class LanguageChoice : public LanguageFixture, public ::testing::WithParamInterface<ChoiceCase> {};

// Only an English file exists here, so the Arabic and Chinese rows show that the choice follows
// the system language and not the files that are present.
TEST_P(LanguageChoice, FollowsTheSystemLanguage) {
    WriteFile("english", Entries({{"A", "a"}}));
    EXPECT_EQ(Start(GetParam().system).Language(), GetParam().chosen) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Systems, LanguageChoice,
    ::testing::Values(ChoiceCase{"arabic", SystemLanguage::Arabic, Lan::Arabic},
                      ChoiceCase{"generic_chinese", SystemLanguage::Chinese, Lan::Chinese},
                      ChoiceCase{"simplified", SystemLanguage::ChineseSimplified, Lan::Chinese},
                      ChoiceCase{"traditional", SystemLanguage::ChineseTraditional, Lan::Chinese},
                      ChoiceCase{"english", SystemLanguage::English, Lan::English},
                      ChoiceCase{"another_or_none", SystemLanguage::Unknown, Lan::English}),
    [](const auto& info) { return std::string(info.param.name); });

// The desktop's language: LANGUAGE's first entry, else LC_ALL, LC_MESSAGES, LANG.
struct EnvCase {
    // An empty string stands for a variable that is not set; see Set.
    const char *language, *lcAll, *lcMessages, *lang;
    SystemLanguage system;
    Lan chosen;
};

class EnvironmentLanguage : public LanguageFixture, public ::testing::WithParamInterface<EnvCase> {
  protected:
    // The order matters: saved_ is filled and restored by the same index.
    static constexpr const char* kVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Copies each value, because setenv may invalidate the pointer getenv returned. The flag keeps
    // a variable that was set but empty apart from one that was not set.
    EnvironmentLanguage() {
        for (const char* v : kVars)
            saved_.emplace_back(std::getenv(v) ? std::getenv(v) : "", std::getenv(v) != nullptr);
    }
    // The environment belongs to the whole process, so values left behind would change the
    // language that later tests detect.
    ~EnvironmentLanguage() override {
        for (size_t i = 0; i < saved_.size(); ++i)
            saved_[i].second ? setenv(kVars[i], saved_[i].first.c_str(), 1) : unsetenv(kVars[i]);
    }
    static void Set(const char* var, const char* value) { *value ? setenv(var, value, 1) : unsetenv(var); }

  private:
    std::vector<std::pair<std::string, bool>> saved_;
};

// The variables must be in place before Configure, and Configure gets default settings so that the
// language comes from them.
TEST_P(EnvironmentLanguage, ComesFromTheLocaleVariablesInGettextsOrder) {
    const EnvCase& c = GetParam();
    Set("LANGUAGE", c.language);
    Set("LC_ALL", c.lcAll);
    Set("LC_MESSAGES", c.lcMessages);
    Set("LANG", c.lang);
    engine::Application::Configure({});
    EXPECT_EQ(engine::Application::systemLanguage(), c.system);
    WriteFile("english", Entries({{"A", "a"}}));
    // Start is not used here: it would configure an explicit system language over the detected
    // one. The reset makes the next Instance() choose afresh.
    Localization::ResetInstance();
    EXPECT_EQ(Localization::Instance().Language(), c.chosen);
}

// The first row has LANGUAGE win over LC_ALL and LANG. In "fr:ar" only the first entry counts, so
// the result is Unknown and then English, not Arabic. "C" and "POSIX" also end the search: with
// LC_ALL at "C", the ar_EG in LANG is not reached. A script subtag decides the Chinese variant as
// a region does, with hyphens or underscores, and a bare "zh" stays generic.
INSTANTIATE_TEST_SUITE_P(
    Variables, EnvironmentLanguage,
    ::testing::Values(
        EnvCase{"ar_EG:en", "fr_FR.UTF-8", "", "en_US.UTF-8", SystemLanguage::Arabic, Lan::Arabic},
        EnvCase{"fr:ar", "", "", "ar_EG.UTF-8", SystemLanguage::Unknown, Lan::English},
        EnvCase{"", "zh_CN.UTF-8", "", "en_US.UTF-8", SystemLanguage::ChineseSimplified, Lan::Chinese},
        EnvCase{"", "", "zh_TW.UTF-8", "en_US.UTF-8", SystemLanguage::ChineseTraditional, Lan::Chinese},
        EnvCase{"zh-Hant-HK", "", "", "", SystemLanguage::ChineseTraditional, Lan::Chinese},
        EnvCase{"zh_Hans", "", "", "", SystemLanguage::ChineseSimplified, Lan::Chinese},
        EnvCase{"", "", "", "zh", SystemLanguage::Chinese, Lan::Chinese},
        EnvCase{"", "", "", "en_GB.UTF-8", SystemLanguage::English, Lan::English},
        EnvCase{"", "", "", "de_DE@euro", SystemLanguage::Unknown, Lan::English},
        EnvCase{"", "C", "", "ar_EG.UTF-8", SystemLanguage::Unknown, Lan::English},
        EnvCase{"", "", "POSIX", "zh_CN", SystemLanguage::Unknown, Lan::English},
        EnvCase{"", "", "", "", SystemLanguage::Unknown, Lan::English}));

// --- Lookups -------------------------------------------------------------------------------

struct LookupCase {
    const char* id;
    const char* text;  // GetText and GetSrcText (English)
    // Whether GetImage gives a sprite once loading has finished.
    bool image;
};

class Lookups : public LanguageFixture, public ::testing::WithParamInterface<LookupCase> {};

// One file holds all the entry shapes, and each row looks up one id in it. Text and image are
// independent: an entry can have either, both or neither.
TEST_P(Lookups, GiveTheEntryOrTheIdItself) {
    WriteFile("english",
              "<root>\n"
              "  <t id=\"Rate\" text=\"Rate\"/>\n"
              "  <t id=\"Pic\" image=\"sprites/star\" text=\"\"/>\n"
              "  <t text=\"no id\"/>\n"
              "  <t id=\"Both\" text=\"Both\" image=\"sprites/close\" other=\"ignored\"/>\n"
              "  <t id=\"Nothing\"/>\n"
              "  <t id=\"BadPic\" image=\"sprites/nowhere\"/>\n"
              "  <t id=\"Spaced\" text=\" Best: \"/>\n"
              "</root>\n");
    Localization& l = Start();
    // Without this, GetImage could be asked while a load is still pending, and a null would not
    // tell a bad path from a late one.
    FinishImages();
    const LookupCase& c = GetParam();
    EXPECT_EQ(l.GetText(c.id), c.text);
    EXPECT_EQ(l.GetSrcText(c.id), c.text);
    EXPECT_EQ(l.GetImage(c.id) != nullptr, c.image);
}

// "Pic" has an empty text and "Nothing" has none, so both give their id, as "Missing" does. The
// entry without an id is stored under the empty id, which is why looking up "" gives "no id".
// "BadPic" names a sprite that does not exist and gets no image. The spaces around " Best: " are
// kept.
INSTANTIATE_TEST_SUITE_P(
    Ids, Lookups,
    ::testing::Values(LookupCase{"Rate", "Rate", false}, LookupCase{"Missing", "Missing", false},
                      LookupCase{"Pic", "Pic", true}, LookupCase{"", "no id", false},
                      LookupCase{"Both", "Both", true}, LookupCase{"Nothing", "Nothing", false},
                      LookupCase{"BadPic", "BadPic", false}, LookupCase{"Spaced", " Best: ", false}));

struct DisplayCase {
    Lan language;
    // The system language that leads to the language above; the test asserts this before it checks
    // any text.
    SystemLanguage system;
    const char* source;
};

class DisplayTexts : public LanguageFixture, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayTexts, AreShapedInArabicOnly) {
    const DisplayCase& c = GetParam();
    const std::string file = std::string("<root><t id=\"Best\" text=\"") + c.source + "\"/></root>";
    // The same text goes into all three files, so a difference in the result can come only from
    // the chosen language.
    for (const char* name : {"english", "chinese", "arabic"}) WriteFile(name, file);
    Localization& l = Start(c.system);
    ASSERT_EQ(l.Language(), c.language);
    const std::string shaped = engine::ArabicShaper::Shape(c.source);
    EXPECT_EQ(l.GetSrcText("Best"), c.source);
    EXPECT_EQ(l.GetText("Best"), c.language == Lan::Arabic ? shaped : c.source);
    // A text built at run time is shaped whole: the number stays in order beside the words.
    EXPECT_EQ(Localization::Format("Best", "12"),
              c.language == Lan::Arabic ? engine::ArabicShaper::Shape(std::string(c.source) + "12")
                                        : std::string(c.source) + "12");
    // Guards the checks above: if Shape returned its input unchanged, they would pass without any
    // shaping.
    if (c.language == Lan::Arabic) {
        EXPECT_NE(l.GetText("Best"), l.GetSrcText("Best"));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DisplayTexts,
                         ::testing::Values(DisplayCase{Lan::English, SystemLanguage::English, "Best: "},
                                           DisplayCase{Lan::Chinese, SystemLanguage::Chinese, "最高分："},
                                           DisplayCase{Lan::Arabic, SystemLanguage::Arabic, "الأفضل: "}));

// "{0} s left" with "3" becomes "3 s left". "Best: " has no mark, so the value is appended and the
// space before it comes from the file. An unknown id stands in for its text, which gives
// "Unknown3".
TEST_F(LanguageFixture, FormatPutsTheValueAtItsMarkOrAfterTheText) {
    WriteFile("english", Entries({{"Left", "{0} s left"}, {"Best", "Best: "}}));
    // Format is static and works on the shared instance, so the manager is started for its effect
    // and the result is not needed.
    Start();
    EXPECT_EQ(Localization::Format("Left", "3"), "3 s left");
    EXPECT_EQ(Localization::Format("Best", "3"), "Best: 3");
    EXPECT_EQ(Localization::Format("Unknown", "3"), "Unknown3") << "never blank";
}

// --- Registrations -------------------------------------------------------------------------

TEST_F(LanguageFixture, SettingTheCurrentLanguageReadsNothingAndCallsNobody) {
    WriteFile("english", Entries({{"A", "first"}}));
    WriteFile("chinese", Entries({{"A", "第一"}}));
    Localization& l = Start();
    SpyText* spy = Place<SpyText>("A");
    SpyText* asleep = Place<SpyText>("A");
    // Disabled after it was placed, so it is already registered and only its enabled state keeps
    // it from being called.
    asleep->SetEnabled(false);
    // Placing an active component already delivers its text; clearing leaves only what the
    // language changes send.
    spy->received.clear();
    asleep->received.clear();
    // Changes the file behind the manager's back: a second read would show up as "changed" instead
    // of "first".
    WriteFile("english", Entries({{"A", "changed"}}));

    l.SetLanguage(Lan::English);
    EXPECT_EQ(l.GetText("A"), "first");
    EXPECT_TRUE(spy->received.empty());

    l.SetLanguage(Lan::Chinese);
    EXPECT_EQ(spy->received, std::vector<std::string>{"第一"});
    EXPECT_TRUE(asleep->received.empty()) << "a disabled component is skipped";
    // Enabling alone must deliver the current text, since no language change follows.
    asleep->SetEnabled(true);
    EXPECT_EQ(asleep->received, std::vector<std::string>{"第一"}) << "and catches up when enabled";
}

TEST_F(LanguageFixture, AComponentRegisteredTwiceIsHeldOnce) {
    WriteFile("english", Entries({{"A", "a"}}));
    WriteFile("chinese", Entries({{"A", "甲"}}));
    Localization& l = Start();
    SpyText* spy = Place<SpyText>("A");
    spy->received.clear();
    // Place has already registered the component when it became active, so this is the second
    // registration.
    l.Register("A", spy);
    EXPECT_TRUE(spy->received.empty()) << "the second registration applies nothing";
    l.SetLanguage(Lan::Chinese);
    // Exactly one delivery is expected; a component held twice would receive the text twice.
    EXPECT_EQ(spy->received, std::vector<std::string>{"甲"});
}

TEST_F(LanguageFixture, AnImageFinishedBeforeAnyComponentIsHandedToLaterOnes) {
    WriteFile("english", "<root><t id=\"Logo\" image=\"sprites/close\"/></root>");
    Localization& l = Start();
    FinishImages();
    ASSERT_TRUE(l.GetImage("Logo"));
    // No FinishImages follows, so the sprite must be handed over at registration and not by a
    // later Update.
    LocalizedImage* image = Place<LocalizedImage>("Logo");
    EXPECT_EQ(image->GetComponent<engine::ui::Image>()->sprite, l.GetImage("Logo"));
}

// Two text and two image components share the id, so removing just the first of a kind, or just
// one kind, would not be enough.
TEST_F(LanguageFixture, UnRegisterDropsEveryComponentOfTheId) {
    WriteFile("english", "<root><t id=\"A\" text=\"a\" image=\"sprites/close\"/></root>");
    WriteFile("chinese", Entries({{"A", "甲"}}));
    Localization& l = Start();
    SpyText* kept = Place<SpyText>("A");
    Place<SpyText>("A");
    LocalizedImage* image = Place<LocalizedImage>("A");
    LocalizedImage* other = Place<LocalizedImage>("A");
    kept->received.clear();
    // Comes before FinishImages, so the image components have no sprite yet and one that appears
    // later could only come from a registration that was kept.
    l.UnRegister("A");

    // The language must really change here, because setting the current one calls nobody and would
    // prove nothing.
    l.SetLanguage(Lan::Chinese);
    EXPECT_TRUE(kept->received.empty()) << "no text from the setter";
    FinishImages();
    EXPECT_FALSE(image->GetComponent<engine::ui::Image>()->sprite) << "no image from Update";
    EXPECT_FALSE(other->GetComponent<engine::ui::Image>()->sprite);
}

// Unlike texts, which skip a disabled component until it is enabled, a finished image is set on a
// disabled one at once.
TEST_F(LanguageFixture, ImagesGoToImageComponentsWhetherActiveOrNot) {
    WriteFile("english", "<root><t id=\"Logo\" image=\"sprites/star\"/></root>");
    Localization& l = Start();
    LocalizedImage* shown = Place<LocalizedImage>("Logo");
    LocalizedImage* hidden = Place<LocalizedImage>("Logo");
    // Disabled only after registering, and before the image is handed out.
    hidden->SetEnabled(false);
    FinishImages();
    EXPECT_EQ(shown->GetComponent<engine::ui::Image>()->sprite, l.GetImage("Logo"));
    EXPECT_EQ(hidden->GetComponent<engine::ui::Image>()->sprite, l.GetImage("Logo"));
}

// --- Damaged and missing files -------------------------------------------------------------

struct FaultCase {
    const char* name;
    const char* xml;                                           // nullptr: no file at all
    // Ids are upper case and most texts lower case, so a pair such as {"B", "B"} means the entry
    // was not read and the id came back.
    std::vector<std::pair<const char*, const char*>> lookups;  // id -> GetText
    // Part of the expected error line, often with file, line and column.
    const char* error;                                         // nullptr: no error
};

class DamagedFiles : public LanguageFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DamagedFiles, KeepWhatCameBeforeTheFaultAndNameThePlace) {
    const FaultCase& c = GetParam();
    // The folder is new for each test, so skipping the write leaves no English file at all.
    if (c.xml) WriteFile("english", c.xml);
    Localization& l = Start();
    for (const auto& [id, text] : c.lookups) EXPECT_EQ(l.GetText(id), text) << c.name << ": " << id;
    // A case without an expected error requires that no error was logged, not just that a certain
    // one is absent.
    if (c.error)
        EXPECT_TRUE(Logged(c.error)) << c.name << ": no error line with \"" << c.error << "\"";
    else
        EXPECT_EQ(engine::Debug::ErrorCount(), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFiles,
    ::testing::Values(
        FaultCase{"comment_under_root",
                  "<root>\n  <t id=\"A\" text=\"a\"/>\n  <!-- note -->\n  <t id=\"B\" text=\"b\"/>\n</root>",
                  {{"A", "a"}, {"B", "B"}},
                  "english.xml:3:3: a comment directly under <root>"},
        FaultCase{"text_under_root",
                  "<root>\n  <t id=\"A\" text=\"a\"/>stray\n  <t id=\"B\" text=\"b\"/>\n</root>",
                  {{"A", "a"}, {"B", "B"}},
                  "english.xml:2:23: text directly under <root>"},
        FaultCase{"duplicate_id",
                  "<root>\n  <t id=\"A\" text=\"first\"/>\n  <t id=\"A\" text=\"second\"/>\n  <t id=\"C\" "
                  "text=\"c\"/>\n</root>",
                  {{"A", "first"}, {"C", "C"}},
                  "english.xml:3:3: a second text for the id \"A\""},
        FaultCase{"image_beside_a_text_is_no_duplicate",
                  "<root><t id=\"A\" text=\"a\"/><t id=\"A\" image=\"sprites/star\"/><t id=\"C\" "
                  "text=\"c\"/></root>",
                  {{"A", "a"}, {"C", "c"}},
                  nullptr},
        FaultCase{"comments_outside_root",
                  "<?xml version=\"1.0\"?>\n<!-- ok -->\n<root><t id=\"A\" text=\"a\"/></root>\n<!-- ok -->",
                  {{"A", "a"}},
                  nullptr},
        FaultCase{"deeper_nesting_is_not_read",
                  "<root><t id=\"A\" text=\"a\"><t id=\"B\" text=\"b\"/></t></root>",
                  {{"A", "a"}, {"B", "B"}},
                  nullptr},
        FaultCase{"no_root",
                  "<resources><t id=\"A\" text=\"a\"/></resources>",
                  {{"A", "A"}},
                  "english.xml: the document element is <resources>, not <root>"},
        FaultCase{"empty_file", "", {{"A", "A"}}, "english.xml:1:1: not well-formed XML"},
        FaultCase{"only_a_declaration", "<?xml version=\"1.0\"?>\n", {{"A", "A"}}, "not well-formed XML"},
        FaultCase{"not_well_formed",
                  "<root>\n<t id=\"A\" text=\"a\"/>\n<t id=\"B\" text=\"b\n</root>",
                  {{"A", "A"}},
                  "english.xml:3:17: not well-formed XML"},
        FaultCase{"binary", "\x01\x02\xFF\xFE<", {{"A", "A"}}, "not well-formed XML"},
        FaultCase{
            "missing_file", nullptr, {{"A", "A"}, {"", ""}}, "no language file \"localization/english\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageFixture, ADamagedFileAfterAGoodOneKeepsTheOldTexts) {
    WriteFile("english", Entries({{"A", "a"}, {"B", "b"}}));
    // Cut off inside the element, so the whole file fails to parse and its text for "A" must not
    // appear.
    WriteFile("chinese", "<root><t id=\"A\" text=\"甲\"");
    Localization& l = Start();
    // Listens to "B", which the Chinese file does not contain, so a delivery can only come from
    // the English table.
    SpyText* spy = Place<SpyText>("B");
    spy->received.clear();
    l.SetLanguage(Lan::Chinese);
    EXPECT_TRUE(Logged("chinese.xml:1:"));
    // The language switches even though its file could not be read; only the table of texts stays
    // as it was.
    EXPECT_EQ(l.Language(), Lan::Chinese);
    EXPECT_EQ(l.GetText("A"), "a");
    EXPECT_EQ(spy->received, std::vector<std::string>{"b"}) << "re-applied from the unchanged table";
}

TEST_F(LanguageFixture, ALanguageWithoutAFileIsNamedInTheErrorLine) {
    WriteFile("english", Entries({{"A", "a"}}));
    Localization& l = Start();
    // Calls the reader directly with a value that has no language file. The error line gives the
    // number, and the loaded texts must survive the failed read.
    l.ReadConfigFile(static_cast<Lan>(7));
    EXPECT_TRUE(
        engine::Debug::CapturedContains("Not Find Language File With:7", engine::Debug::Level::Error));
    EXPECT_EQ(l.GetText("A"), "a");
}

}  // namespace
