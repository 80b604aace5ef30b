/*
 * Checks that settings handed to Application win over what the machine reports, and that locale
 * names map to the right language. The first part configures Application once and reads the values
 * back through its static calls. The second runs one parameterised test for each row of a table.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "support/TempDir.h"

using engine::Application;
using engine::SystemLanguage;

namespace {

// Each test has an Engine of its own, and with it its own settings.
class ApplicationTest : public ::testing::Test {
protected:
    engine::Engine e;
};

TEST_F(ApplicationTest, SettingsOverrideWhatTheMachineReports) {
    TempDir dir;
    engine::ApplicationSettings s;
    s.platform = engine::RuntimePlatform::Android;
    s.language = SystemLanguage::Arabic;
    s.reachability = engine::NetworkReachability::NotReachable;
    s.dataDir = dir.File("data");
    // Must stay off: the test passes a market link to OpenURL and needs only the entry in
    // openedURLs.
    s.openUrlsForReal = false;
    Application::Configure(s);
    EXPECT_EQ(Application::platform(), engine::RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_FALSE(Application::isEditor());
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Arabic);
    EXPECT_EQ(Application::internetReachability(), engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Application::persistentDataPath(), dir.File("data"));
    EXPECT_TRUE(std::filesystem::is_directory(Application::temporaryCachePath()));
    EXPECT_EQ(Application::identifier(), "com.munchlane.game");
    EXPECT_FALSE(Application::version().empty());
    // The platform override does not reach this value: it still names the system the test runs on,
    // which has to be Linux.
    EXPECT_NE(Application::operatingSystem().find("Linux"), std::string::npos);

    const size_t before = Application::openedURLs().size();
    Application::OpenURL("market://details?id=com.munchlane.game");
    ASSERT_EQ(Application::openedURLs().size(), before + 1);
    EXPECT_EQ(Application::openedURLs().back(), "market://details?id=com.munchlane.game");
}

struct LanguageCase {
    const char* name;
    // nullopt means the name gives no language at all, as for C; Unknown means a language was
    // named but maps to no specific value, as for fr_FR.
    std::optional<SystemLanguage> language;
};

class LanguageNames : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageNames, MapToSystemLanguages) {
    EXPECT_EQ(Application::ParseLanguage(GetParam().name), GetParam().language) << GetParam().name;
}

// Bare zh stays Chinese; the region decides the script, CN for simplified and TW for traditional.
// For en and ar the region and encoding change nothing.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageNames,
                         ::testing::Values(LanguageCase{"en", SystemLanguage::English},
                                           LanguageCase{"en_GB.UTF-8", SystemLanguage::English},
                                           LanguageCase{"C", std::nullopt},
                                           LanguageCase{"zh", SystemLanguage::Chinese},
                                           LanguageCase{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
                                           LanguageCase{"zh_TW", SystemLanguage::ChineseTraditional},
                                           LanguageCase{"ar", SystemLanguage::Arabic},
                                           LanguageCase{"ar_EG.UTF-8", SystemLanguage::Arabic},
                                           LanguageCase{"fr_FR.UTF-8", SystemLanguage::Unknown}));

}  // namespace
