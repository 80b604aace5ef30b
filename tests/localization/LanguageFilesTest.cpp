// The shipped data: every label of every scene and template is localized, every id a scene or
// the code asks for is in all three language files, and the files read without a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <set>

#include "localization/LanguageFile.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = fs::path(MUNCHLANE_SOURCE_DIR) / "assets";

// Ids the game's code looks up itself (run-time texts).
const char* const kCodeIds[] = {"Best",       "Score",           "Replay",           "AdInterstitial",
                                "AdRewarded", "ShareLinkCopied", "SharePictureSaved"};

// Collects the ids of one shipped file; an id given twice, once for a text and once for an image,
// counts once. A fault fails the test without stopping it, and an unreadable file gives an empty
// set.
std::set<std::string> IdsOf(const char* language) {
    const fs::path file = kAssets / "localization" / (std::string(language) + ".xml");
    const auto read = LanguageFile::Parse(TempDir::Read(file.string()), file.string());
    // The message is built only when the check fails, so front() is reached only when there is a
    // skipped entry to show.
    EXPECT_TRUE(read && read.skipped().empty()) << (read ? read.skipped().front() : read.error()).text();
    std::set<std::string> ids;
    if (!read) return ids;
    for (const auto& e : *read) ids.insert(e.id);
    return ids;
}

// Subfolders are walked too. The iterator throws when a folder does not exist, which fails the
// calling test.
std::vector<fs::path> SceneFiles() {
    std::vector<fs::path> files;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder))
            if (entry.path().extension() == ".xml") files.push_back(entry.path());
    return files;
}

// Comparing whole sets catches an extra id as well as a missing one. The code's ids are then
// checked against English alone, since the other two sets must equal it.
TEST(LanguageFiles, HoldTheSameIdsAndEveryIdTheGameAsksFor) {
    const std::set<std::string> english = IdsOf("english");
    EXPECT_EQ(IdsOf("chinese"), english);
    EXPECT_EQ(IdsOf("arabic"), english);
    for (const char* id : kCodeIds) EXPECT_TRUE(english.count(id)) << id;
}

TEST(LanguageFiles, EveryLabelOfEverySceneIsLocalizedWithAKnownId) {
    const std::set<std::string> ids = IdsOf("english");
    const std::map<std::string, std::string> kindFor = {{"Text", "LocalizedTextUI"},
                                                        {"TextMesh", "LocalizedText3D"}};
    for (const fs::path& file : SceneFiles()) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(file.c_str())) << file;
        // The name prefix matches at every depth, so localized components other than the two text
        // kinds are checked too.
        for (const pugi::xpath_node& found : doc.select_nodes("//*[starts-with(name(), 'Localized')]")) {
            const std::string id = found.node().attribute("languageId").value();
            EXPECT_TRUE(ids.count(id)) << file.filename() << ": no entry for \"" << id << "\"";
        }
        // A label and its localizing component are siblings: a Text needs a LocalizedTextUI under
        // the same parent element.
        for (const auto& [element, localized] : kindFor)
            for (const pugi::xpath_node& label : doc.select_nodes(("//" + element).c_str()))
                EXPECT_TRUE(label.node().parent().child(localized.c_str()))
                    << file.filename() << ": the " << element << " of \""
                    << label.node().parent().attribute("name").value() << "\" has no " << localized;
    }
}

}  // namespace
