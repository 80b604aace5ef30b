/*
 * Checks how the ad catalogue is read, when the packaged ad folder is installed, and how the
 * manager behaves when either goes wrong. The first tests run the reader alone over a small folder
 * and compare the items it adds to the icon, insert and reward lists. The later ones go through
 * the manager's Init in a full AdsWorld, where the stored version decides between installing first
 * and reading straight away. Bad entries are skipped, while faults in the catalogue stop the read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "orvoads/OrvoAdsCatalogue.h"
#include "orvoads/OrvoAdsMgr.h"
#include "orvoads/ResLoader.h"
#include "tests/orvoads/AdsWorld.h"

namespace fs = std::filesystem;
using Type = OrvoAdsItem::AdsContentType;

namespace {

// The reader on its own, over a folder with a few creative files.
struct Reader {
    TempDir dir;
    // Reads append to these lists, so a Reader used more than once must have them cleared in
    // between.
    std::vector<OrvoAdsItem> icon, insert, reward;
    OrvoAdsCatalogue::Context context;

    Reader() {
        // An entry with this id counts as the game's own and is skipped, which is why the tests
        // give other apps the ids 2 and 3.
        context.adsId = "1";
        context.adsDir = dir.path().string();
        context.toUrl = [](const std::string& file) { return "file://" + file; };
        // The content does not matter to the reader's tests, only that the files exist. The parent
        // folder is made for each name, since sub does not exist at first.
        for (const char* name : {"a.png", "b.png", "sub/c.mp4"}) {
            fs::create_directories((dir.path() / name).parent_path());
            TempDir::Write(dir.File(name), "x");
        }
    }
    // For catalogues that must be read without a fault, even if entries in them are skipped. Tests
    // of faults call OrvoAdsCatalogue::Read themselves.
    void Read(const std::string& body) {
        const auto read =
            OrvoAdsCatalogue::Read("<root>" + body + "</root>", context, {icon, insert, reward});
        EXPECT_TRUE(read) << read.error().text();
    }
};

// The default values make a valid creative, so a test names only what it is about.
std::string C(const std::string& path, int show = 5, int close = 3, const std::string& type = "image") {
    return AdsWorld::Creative(path, type, show, close);
}

TEST(AdCatalogue, CanCloseTimeIsClampedToANonNegativeShowTime) {
    struct Case {
        int show, close, expected;
    };
    // With a showTime of 0 or more, a canCloseTime outside 0 to showTime becomes showTime: 15 of
    // 10 gives 10, and so does -1. With a negative showTime nothing is clamped, so 5 stays 5 and
    // -1 stays -1.
    const Case cases[] = {{10, 15, 10}, {10, -1, 10}, {5, 3, 3}, {0, 7, 0},
                          {-1, 5, 5},   {-1, -1, -1}, {0, -3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.show) + ", " + std::to_string(c.close));
        Reader r;
        r.Read(AdsWorld::App("2", "<icon>" + C("a.png", c.show, c.close) + "</icon>"));
        ASSERT_EQ(r.icon.size(), 1u);
        // The showTime itself is kept as written, even when negative.
        EXPECT_EQ(r.icon[0].showTime, c.show);
        EXPECT_EQ(r.icon[0].canCloseTime, c.expected);
    }
}

TEST(AdCatalogue, TypeIsCaseSensitive) {
    struct Case {
        const char* attribute;  // null: no attribute
        Type expected;
    };
    // Only the exact word "video" gives a video. Other spellings, unknown types and a missing
    // attribute all fall back to an image, without a fault.
    const Case cases[] = {{"image", Type::img}, {"video", Type::video}, {"Image", Type::img},
                          {"VIDEO", Type::img}, {"gif", Type::img},     {nullptr, Type::img}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute ? c.attribute : "(none)");
        Reader r;
        // Written by hand for the last row, because the helper puts in a type attribute every
        // time.
        const std::string creative = c.attribute ? C("a.png", 5, 3, c.attribute)
                                                 : "<c path=\"a.png\" showTime=\"5\" canCloseTime=\"3\"/>";
        r.Read(AdsWorld::App("2", "<insert>" + creative + "</insert>"));
        ASSERT_EQ(r.insert.size(), 1u);
        EXPECT_EQ(r.insert[0].type, c.expected);
    }
}

TEST(AdCatalogue, SecondsAreWholeThirtyTwoBitNumbers) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Whitespace around the number is allowed, and one sign, but then only decimal digits.
    // 2147483647 is the largest value accepted, and one more is refused instead of wrapping round.
    // The smallest value is written as -2147483647 - 1 because 2147483648 does not fit an int
    // before the minus is applied.
    const Case cases[] = {{"7", 7},
                          {" 7 ", 7},
                          {"\t5\n", 5},
                          {"+3", 3},
                          {"-2", -2},
                          {"2147483647", 2147483647},
                          {"-2147483648", -2147483647 - 1},
                          {"2147483648", std::nullopt},
                          {"3.5", std::nullopt},
                          {"", std::nullopt},
                          {"  ", std::nullopt},
                          {"+-1", std::nullopt},
                          {"++1", std::nullopt},
                          {"0x10", std::nullopt},
                          {"5s", std::nullopt},
                          {"- 5", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const auto seconds = OrvoAdsCatalogue::ParseSeconds(c.text);
        // Turned into an optional int so that a refusal and a number can be compared with the
        // table in the same way.
        EXPECT_EQ(seconds ? std::optional<int>(*seconds) : std::nullopt, c.expected);
    }
}

// In each of these cases the read as a whole succeeds, as Reader::Read demands. What is left out
// shows only in the ids that remain.
TEST(AdCatalogue, EntriesAndCreativesThatAreSkipped) {
    struct Case {
        const char* name;
        bool iOS;
        std::string body;
        std::vector<std::string> iconIds;  // ids of the icon items read, in order
    };
    const std::string icon = "<icon>" + C("a.png") + "</icon>";
    // The link that counts depends on the platform, so one entry with an empty urlIOS is skipped
    // on iOS and read on Android. An attribute that is absent is treated like an empty one. In the
    // last case app 3 has two icon categories with an insert between them, and both add to the
    // same list, giving 2, 3, 3.
    const Case cases[] = {
        {"own id skipped", false, AdsWorld::App("1", icon) + AdsWorld::App("2", icon), {"2"}},
        {"android link empty", false, AdsWorld::App("2", icon, ""), {}},
        {"ios reads urlIOS: empty skips", true, AdsWorld::App("2", icon, "https://x", ""), {}},
        {"android reads the same entry", false, AdsWorld::App("2", icon, "https://x", ""), {"2"}},
        {"no link attribute at all", false, "<app id=\"2\">" + icon + "</app>", {}},
        {"missing file skipped, sibling read",
         false,
         AdsWorld::App("2", "<icon>" + C("none.png") + C("b.png") + "</icon>"),
         {"2"}},
        {"missing path names the folder itself",
         false,
         AdsWorld::App("2", "<icon><c showTime=\"1\" canCloseTime=\"1\"/></icon>"),
         {}},
        {"sub-folders allowed", false, AdsWorld::App("2", "<icon>" + C("sub/c.mp4") + "</icon>"), {"2"}},
        {"unknown category discarded", false, AdsWorld::App("2", "<banner>" + C("a.png") + "</banner>"), {}},
        {"categories of one name append in order",
         false,
         AdsWorld::App("2", icon) + AdsWorld::App("3", icon + "<insert>" + C("b.png") + "</insert>" + icon),
         {"2", "3", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reader r;
        // Must be set before the read, as it selects which of the two links is looked at.
        r.context.iOS = c.iOS;
        r.Read(c.body);
        std::vector<std::string> ids;
        // An item carries the id of its app, so an app with two icon creatives appears twice.
        for (const OrvoAdsItem& item : r.icon) ids.push_back(item.id);
        EXPECT_EQ(ids, c.iconIds);
    }
}

TEST(AdCatalogue, ACreativeOutsideTheAdFolderIsAMissingFile) {
    TempDir outside;
    TempDir::Write(outside.File("secret.png"), "x");
    struct Case {
        const char* name;
        std::string path;
        bool read;
    };
    Reader r;
    // Sets up one link to a file outside, one to a folder outside, and one to a file within the ad
    // folder.
    fs::create_symlink(outside.File("secret.png"), r.dir.File("link.png"));
    fs::create_symlink(outside.path(), r.dir.File("linkdir"));
    fs::create_symlink(r.dir.File("a.png"), r.dir.File("inside.png"));
    // Links are judged by where they lead, so inside.png is read and the other two are not. A path
    // that climbs is refused for its form: sub/../a.png would end at a file that is there and
    // allowed, yet it is not read. A refused path counts as a missing file, so the read goes on
    // without a fault.
    const Case cases[] = {
        {"absolute", outside.File("secret.png"), false},
        {"climbing", "../" + outside.path().filename().string() + "/secret.png", false},
        {"climbing inside", "sub/../a.png", false},
        {"symbolic link to a file outside", "link.png", false},
        {"through a linked folder", "linkdir/secret.png", false},
        {"a link that stays inside", "inside.png", true},
        {"plain", "a.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Reader is shared by all cases because of its links, and without this the items of
        // earlier cases would be counted again.
        r.icon.clear();
        r.Read(AdsWorld::App("2", "<icon>" + C(c.path) + "</icon>"));
        EXPECT_EQ(r.icon.size(), c.read ? 1u : 0u);
    }
}

TEST(AdCatalogue, FaultsStopTheReadAndKeepWhatWasReadBefore) {
    // Adds one icon and one insert. Where it stands on both sides of a fault, a count of 1 shows
    // that the second one was never reached.
    const std::string good =
        AdsWorld::App("2", "<icon>" + C("a.png") + "</icon><insert>" + C("b.png") + "</insert>");
    struct Case {
        const char* name;
        std::string text;  // the whole file
        size_t iconsKept;
    };
    // A fault between or inside entries keeps the items before it, down to the creatives already
    // read from the same category, as in the processing instruction case. Text that is not
    // well-formed keeps nothing, even with a good entry in front, so the whole text has to parse
    // before the first item is added.
    const Case cases[] = {
        {"a comment among the entries", "<root>" + good + "<!-- x -->" + good + "</root>", 1},
        {"text among the entries", "<root>" + good + "words" + good + "</root>", 1},
        {"CDATA in a category",
         "<root>" + good + AdsWorld::App("3", "<icon><![CDATA[x]]></icon>") + "</root>", 1},
        {"a processing instruction among creatives",
         "<root>" + AdsWorld::App("3", "<icon>" + C("a.png") + "<?pi x?></icon>") + "</root>", 1},
        {"a comment in an entry", "<root>" + good + AdsWorld::App("3", "<!-- c -->") + "</root>", 1},
        {"no showTime",
         "<root>" + good + AdsWorld::App("3", "<icon><c path=\"a.png\" canCloseTime=\"1\"/></icon>") +
             "</root>",
         1},
        {"bad canCloseTime",
         "<root>" + good +
             AdsWorld::App("3", "<icon>" +
                                    std::string("<c path=\"a.png\" showTime=\"1\" canCloseTime=\"soon\"/>") +
                                    "</icon>") +
             "</root>",
         1},
        {"not well-formed", "<root>" + good + "<app", 0},
        {"another document element", "<catalogue>" + good + "</catalogue>", 0},
        {"empty file", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reader r;
        // Called directly because a fault is wanted here. The lists are checked afterwards to see
        // what had been added by then.
        const auto read = OrvoAdsCatalogue::Read(c.text, r.context, {r.icon, r.insert, r.reward});
        // Stops the test if the read succeeded, since the next line needs an error to look at.
        ASSERT_FALSE(read);
        EXPECT_TRUE(read.error().text().starts_with("cfg.xml")) << read.error().text();
        EXPECT_EQ(r.icon.size(), c.iconsKept);
    }
    // Times of a creative whose file is missing are never looked at; comments outside root and
    // inside the game's own entry are fine.
    Reader r;
    const auto read = OrvoAdsCatalogue::Read(
        "<?xml version=\"1.0\"?><!-- sample --><root>" + AdsWorld::App("1", "<!-- own -->") +
            AdsWorld::App("2", "<icon><c path=\"none.png\" showTime=\"never\"/></icon>") + "</root>",
        r.context, {r.icon, r.insert, r.reward});
    EXPECT_TRUE(read) << read.error().text();
}

TEST(AdCatalogue, WhetherTheFolderIsReinstalled) {
    struct Case {
        const char* stored;  // null: no key
        bool expected;
    };
    // Only an exact match with the running version avoids a new installation. A trailing space is
    // enough to count as different, and an empty value is treated like a missing key.
    const Case cases[] = {{nullptr, true}, {"", true}, {"0.9.0", true}, {"1.0.0 ", true}, {"current", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        AdsWorld w;
        // Removed first so that the row without a value really tests an absent key.
        engine::PlayerPrefs::DeleteKey("OrvoAdsUseVer");
        if (c.stored)
            engine::PlayerPrefs::SetString("OrvoAdsUseVer", std::string(c.stored) == "current"
                                                                ? engine::Application::version()
                                                                : c.stored);
        EXPECT_EQ(w.mgr().NeedReUPack(), c.expected);
    }
}

TEST(AdCatalogue, FileUrlsByPlatform) {
    using P = engine::RuntimePlatform;
    struct Case {
        P platform;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {{P::Android, "jar:file:///base.apk!/assets/x", "jar:file:///base.apk!/assets/x"},
                          {P::Android, "file:///data/x", "file:///data/x"},
                          {P::Android, "/data/x", "file:///data/x"},
                          {P::IPhonePlayer, "/var/x", "file:///var/x"},
                          {P::IPhonePlayer, "file:///var/x", "file://file:///var/x"},
                          {P::Editor, "jar:x", "file://jar:x"},
                          {P::Desktop, "/home/x", "file:///home/x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // GetWWWLocalPath is static and takes no platform, so the world is built only to set the
        // one it sees.
        AdsWorld w({720, 1280}, c.platform);
        EXPECT_EQ(OrvoAdsMgr::GetWWWLocalPath(c.path), c.expected);
    }
}

TEST(AdCatalogue, SynchronousReadsAreForLocalFilesOnly) {
    AdsWorld w;
    TempDir::Write(w.dir.File("note.txt"), "hello");
    auto local = ResLoader::DownloadSync("file://" + w.dir.File("note.txt"));
    // Done on return, with no frame run in between.
    EXPECT_TRUE(local->isDone());
    EXPECT_EQ(local->text(), "hello");
    // Never waits on the network: refused at once, done, with an error.
    auto remote = ResLoader::DownloadSync("http://127.0.0.1:9/cfg.xml");
    EXPECT_TRUE(remote->isDone());
    EXPECT_FALSE(remote->error().empty());
    EXPECT_TRUE(remote->text().empty());
}

TEST(AdCatalogue, StartReadsTheInstalledCatalogueOnceVersionsMatch) {
    AdsWorld w;
    w.Sample("icons/foxdash.png");
    // The entry with id 1 is the game's own and is skipped, so two entries leave one item.
    w.Catalogue(AdsWorld::App("1", "<icon>" + C("icons/foxdash.png") + "</icon>") +
                AdsWorld::App("2", "<icon>" + C("icons/foxdash.png") + "</icon>"));
    w.mgr().Init("1");
    ASSERT_EQ(w.mgr().iconAdsItems.size(), 1u);
    EXPECT_EQ(w.mgr().iconAdsItems[0].sourceFilePath, "file://" + w.adsDir() + "/icons/foxdash.png");
    // The default platform here is Desktop, which takes its link from urlAndroid, as Android does.
    EXPECT_EQ(w.mgr().iconAdsItems[0].jumpUrl, "https://ads.example.com/a");
    w.mgr().Init("1");  // once started, Init does nothing more
    EXPECT_EQ(w.mgr().iconAdsItems.size(), 1u);
}

TEST(AdCatalogue, ASecondInitAfterAFailureAppendsDuplicates) {
    AdsWorld w;
    w.Sample("icons/foxdash.png");
    // The comment stands after the entry, so the item is already in the list when the fault stops
    // the read.
    w.Catalogue(AdsWorld::App("2", "<icon>" + C("icons/foxdash.png") + "</icon>") + "<!-- stops here -->");
    EXPECT_THROW(w.mgr().Init("1"), OrvoAdsReadError);
    EXPECT_FALSE(w.mgr().isInited());
    OrvoAdsUI* view = w.mgr().view();
    EXPECT_NE(view, nullptr);
    EXPECT_EQ(w.mgr().iconAdsItems.size(), 1u);
    // As the first try did not count as started, Init reads the whole catalogue again. The list is
    // not emptied before that, so the same item is in it twice: first 1, now 2.
    EXPECT_THROW(w.mgr().Init("1"), OrvoAdsReadError);
    EXPECT_EQ(w.mgr().iconAdsItems.size(), 2u);
    EXPECT_EQ(w.mgr().view(), view);  // the view is made once
}

TEST(AdCatalogue, AMissingCatalogueIsAFailureOfInit) {
    AdsWorld w;
    // With the version marked as installed but no cfg.xml there, Init goes straight to the read,
    // finds no catalogue and throws.
    engine::PlayerPrefs::SetString("OrvoAdsUseVer", engine::Application::version());
    EXPECT_THROW(w.mgr().Init("1"), OrvoAdsReadError);
    EXPECT_TRUE(w.mgr().iconAdsItems.empty());
}

// ---- installation ----------------------------------------------------------------------------

TEST(AdInstallation, TheFirstStartInstallsThePackagedFolderThenReadsIt) {
    // A new world has no stored version, so Init takes the installing path without further
    // preparation.
    AdsWorld w;
    w.mgr().Init("1");
    EXPECT_EQ(engine::PlayerPrefs::GetString("OrvoAdsUseVer"), engine::Application::version());
    // Saved to the preference file, not only held in memory.
    EXPECT_NE(TempDir::Read(w.dir.File("prefs.txt")).find("OrvoAdsUseVer"), std::string::npos);
    for (const char* file : {"cfg.xml", "icons/foxdash.png", "icons/munchlane.png", "inserts/froghop.png",
                             "videos/froghop_icon.mp4", "videos/bossbites_reward.mp4"}) {
        SCOPED_TRACE(file);
        // Compares the whole content, so a file cut short in the copy would fail as well as a
        // missing one.
        EXPECT_EQ(TempDir::Read(w.adsDir() + "/" + file),
                  TempDir::Read(std::string(MUNCHLANE_SOURCE_DIR "/assets/OrvoAds/") + file));
    }
    // The sample has three apps of its own besides this game's entry, which is skipped.
    EXPECT_EQ(w.mgr().iconAdsItems.size(), 3u);
    EXPECT_EQ(w.mgr().insertAdsItems.size(), 2u);
    EXPECT_EQ(w.mgr().rewardAdsItems.size(), 2u);
    for (const auto& item : w.mgr().iconAdsItems) EXPECT_NE(item.id, "1");
    for (const auto& list : {w.mgr().insertAdsItems, w.mgr().rewardAdsItems})
        for (const auto& item : list) EXPECT_GT(item.showTime, 0);
    // No temporary files are left beside the installed ones.
    for (const auto& e : fs::recursive_directory_iterator(w.adsDir())) {
        const std::string ext = e.path().extension().string();
        // A leftover is recognised by its extension, so a new kind of creative in the sample
        // folder has to be added here.
        EXPECT_TRUE(e.is_directory() || ext == ".png" || ext == ".mp4" || ext == ".xml") << e.path();
    }
}

TEST(AdInstallation, AFailedCopyLeavesTheVersionUnwrittenSoTheNextStartTriesAgain) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing and get the world as
        // an argument.
        void (*spoil)(AdsWorld&);
    };
    // A file standing where a folder is needed makes the creation of that folder fail. The first
    // case stops the copy at the ad folder itself, the second only at a folder inside it.
    const Case cases[] = {
        {"the ad folder cannot be made",
         [](AdsWorld& w) { TempDir::Write(w.adsDir(), "a file in the way"); }},
        {"a creative's folder cannot be made",
         [](AdsWorld& w) {
             fs::create_directories(w.adsDir());
             TempDir::Write(w.adsDir() + "/videos", "a file in the way");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        c.spoil(w);
        engine::Debug::StartCapture();
        // Unlike a catalogue that cannot be read, a failed installation does not throw: Init
        // returns, and the failure shows in the log and in the missing version.
        EXPECT_NO_THROW(w.mgr().Init("1"));
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("OrvoAdsUseVer"));
        // The key is still absent, so the next start takes the installing path again.
        EXPECT_TRUE(w.mgr().NeedReUPack());
        EXPECT_TRUE(w.mgr().iconAdsItems.empty());
        EXPECT_FALSE(fs::exists(w.adsDir() + "/cfg.xml"));  // the catalogue goes in last
        // A failed installation is logged as one error, whichever step it failed at.
        EXPECT_EQ(engine::Debug::ErrorCount(), 1);
    }
}

}  // namespace
