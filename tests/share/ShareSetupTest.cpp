/*
 * Checks what sharing needs before and around a share: the default text, the one shared component,
 * its completion callbacks, Base64 coding, the pictures folder and the complete desktop path. The
 * Base64 and file-name tests run without an engine; the others build a ShareWorld first, because
 * settings, application state and scene objects come from it. A component's scene start runs once
 * the world is stepped, so tests either call Run before relying on it or leave Run out to prove
 * that it isn't needed. FakeHome redirects the environment for tests that look up the user's
 * folders.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "platform/bridge/Base64.h"
#include "platform/share/NativeShare.h"
#include "platform/share/NativeShareIOS.h"
#include "platform/share/PicturesFolder.h"
#include "platform/share/ShareNote.h"
#include "platform/share/ShareSettings.h"
#include "tests/share/ShareWorld.h"

namespace fs = std::filesystem;

namespace {

// The text after the last dot is kept and "_ph" is added, so "com.munchlane.game" gives "game_ph";
// a name without a dot is used whole. With the China flag set, the package plays no part in the
// result.
TEST(DefaultShareText, IsTheShortLinkOfThePackagesLastPartOrTheChineseStorePage) {
    ShareWorld world;  // the settings come from the game's resources
    const ShareSettings& links = ShareSettings::Current();
    ASSERT_FALSE(links.shortLinkBase.empty());
    EXPECT_EQ(NativeShare::BuildDefaultText("com.munchlane.game", false), links.shortLinkBase + "game_ph");
    EXPECT_EQ(NativeShare::BuildDefaultText("munchlane", false), links.shortLinkBase + "munchlane_ph");
    EXPECT_EQ(NativeShare::BuildDefaultText("com.munchlane.game", true), links.appStoreChinaLink);
}

TEST(DefaultShareText, IsThereForAShareMadeRightAfterInstanceAndFollowsTheLanguage) {
    struct Case {
        std::optional<engine::SystemLanguage> language;
        bool chinaLink;
    };
    // Traditional Chinese gets the short link like English does; just Simplified Chinese leads to
    // the store page for China.
    for (const Case& c : {Case{engine::SystemLanguage::ChineseSimplified, true},
                          Case{engine::SystemLanguage::ChineseTraditional, false},
                          Case{engine::SystemLanguage::English, false}}) {
        // The language is an engine setting fixed at construction, so each case needs a world of
        // its own.
        ShareWorld world({.language = c.language});
        NativeShare::Instance()->ShareText(std::nullopt);  // before the component's scene start
        const std::string expected =
            NativeShare::BuildDefaultText(engine::Application::identifier(), c.chinaLink);
        EXPECT_EQ(NativeShare::Instance()->shareText(), expected);
        EXPECT_EQ(NativeShareAndroid::default_sharetext(), expected);
    }
}

TEST(DefaultShareText, ATextSetInTheSceneBecomesTheDefault) {
    ShareWorld world;
    NativeShare* share = engine::GameObject::Create("Sharer")->AddComponent<NativeShare>();
    // Set before the first Run, since scene start is where the component's text takes over as the
    // default.
    share->IOS_shareDefaultText = "Play Munch Lane with me";
    world.Run(0.05f);
    EXPECT_EQ(NativeShareAndroid::default_sharetext(), "Play Munch Lane with me");
}

TEST(NativeShareInstance, FindsTheSceneOneOrMakesOneObjectNamedNativeShare) {
    {
        // The inner block ends this world before the next one is made, so an instance pointer kept
        // from here would show up below as a mismatch with the placed component.
        ShareWorld world;
        NativeShare* made = NativeShare::Instance();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->gameObject()->name, "NativeShare");
        EXPECT_EQ(NativeShare::Instance(), made);
        std::vector<NativeShare*> all;
        world.engine().world().FindObjectsOfType(all, true);
        EXPECT_EQ(all.size(), 1u);
    }
    ShareWorld world;
    // The host object has another name, so the lookup has to go by component and not by the name
    // "NativeShare".
    NativeShare* placed = engine::GameObject::Create("ShareButton")->AddComponent<NativeShare>();
    EXPECT_EQ(NativeShare::Instance(), placed) << "the last world's instance is gone with it";
}

TEST(NativeShareInstance, RaisesOnSharedForEveryCompletionAndCancel) {
    ShareWorld world;
    NativeShare* share = NativeShare::Instance();
    int shared = 0;
    share->OnShared = [&shared] { ++shared; };
    world.Run(0.05f);  // scene start wires the handlers
    share->onShareSuccess("");
    share->onShareCancel("");
    // A cancel counts like a success: one call of each handler makes two.
    EXPECT_EQ(shared, 2);
}

TEST(NativeShareIOS, AnswersAsNativeShareAndHandsTheScreenToTheSheet) {
    ShareWorld world;
    NativeShareIOS* ios = engine::GameObject::Create("Sharer")->AddComponent<NativeShareIOS>();
    // The object was created as "Sharer", so adding the component is what renames it. No frame has
    // run yet, which means the name is in place straight away.
    EXPECT_EQ(ios->gameObject()->name, "NativeShare");
    std::string success, cancel;
    ios->onShareSuccess = [&success](const std::string& r) { success = r; };
    ios->onShareCancel = [&cancel](const std::string& r) { cancel = r; };
    // The handlers were assigned directly and no scene start has run, so this shows the result
    // string passing through unchanged to the matching handler.
    ios->OnNativeShareSuccess("ok");
    ios->OnNativeShareCancel("no");
    EXPECT_EQ(success, "ok");
    EXPECT_EQ(cancel, "no");
}

TEST(Base64, RoundTripsAndRefusesWhatIsNotBase64) {
    // Lengths 0 to 3 cover each padding form. The last string needs its explicit length because it
    // begins with a zero byte; the 8 bytes are the seven written ones plus the literal's own
    // terminating zero.
    for (const std::string& text : {std::string(), std::string("f"), std::string("fo"), std::string("foo"),
                                    std::string("\x00\xff\x10 png", 8)}) {
        const bridge::ByteArray bytes(text.begin(), text.end());
        EXPECT_EQ(bridge::Base64Decode(bridge::Base64Encode(bytes)), bytes);
    }
    // "foo" fills one group as "Zm9v"; the left-over "b" gives two characters and two padding
    // signs.
    EXPECT_EQ(bridge::Base64Encode({'f', 'o', 'o', 'b'}), "Zm9vYg==");
    // Three ways to be refused: a character outside the alphabet, data after the padding, and a
    // lone last character, whose 6 bits cannot make a byte. Empty text is different: it decodes to
    // a value with no bytes.
    EXPECT_FALSE(bridge::Base64Decode("Zm9v!"));
    EXPECT_FALSE(bridge::Base64Decode("Zg==Zg"));
    EXPECT_FALSE(bridge::Base64Decode("Z"));
}

// HOME and XDG_CONFIG_HOME point into a temporary folder for one test.
class FakeHome {
  public:
    // Both variables are saved before either is changed, so the destructor can put back what the
    // process had.
    explicit FakeHome(const TempDir& dir) : home_(dir.path() / "home") {
        fs::create_directories(home_ / ".config");
        Save("HOME", savedHome_);
        Save("XDG_CONFIG_HOME", savedConfig_);
        setenv("HOME", home_.c_str(), 1);
        // Unset instead of redirected: by the XDG convention the configuration folder is then
        // $HOME/.config, which was created above inside the temporary home.
        unsetenv("XDG_CONFIG_HOME");
    }
    ~FakeHome() {
        Restore("HOME", savedHome_);
        Restore("XDG_CONFIG_HOME", savedConfig_);
    }
    const fs::path& home() const { return home_; }

  private:
    // The value is copied because a later setenv may invalidate the pointer from getenv. A
    // variable that isn't set leaves the optional empty, which keeps "unset" apart from "set to an
    // empty string".
    static void Save(const char* name, std::optional<std::string>& out) {
        if (const char* v = std::getenv(name)) out = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& v) {
        if (v) setenv(name, v->c_str(), 1);
        else unsetenv(name);
    }
    fs::path home_;
    std::optional<std::string> savedHome_, savedConfig_;
};

// The folders are added one at a time, from the last fallback to the first choice, so each check
// shows a better candidate taking over.
TEST(PicturesFolder, IsTheNamedXdgFolderThenPicturesThenTheDataFolder) {
    ShareWorld world;
    FakeHome fake(world.dir());
    EXPECT_EQ(PicturesFolder(), fs::path(engine::Application::persistentDataPath())) << "nothing there yet";
    fs::create_directories(fake.home() / "Pictures");
    EXPECT_EQ(PicturesFolder(), fake.home() / "Pictures");
    // The value holds a literal $HOME, which has to be expanded to the fake home: "$HOME/Bilder"
    // becomes home/Bilder. Until that folder exists, the entry is passed over in favour of
    // Pictures.
    TempDir::Write((fake.home() / ".config/user-dirs.dirs").string(),
                   "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(PicturesFolder(), fake.home() / "Pictures") << "a named folder that does not exist";
    fs::create_directories(fake.home() / "Bilder");
    EXPECT_EQ(PicturesFolder(), fake.home() / "Bilder");
}

TEST(PicturesFolder, NewNamesAreDatedAndNeverTaken) {
    TempDir dir;
    // One time is used for both names, so the date part is equal and the existing file alone
    // forces a different name.
    const auto when = std::chrono::system_clock::now();
    const fs::path first = NewPictureFile(dir.path(), when);
    EXPECT_EQ(first.filename().string().rfind("munchlane-", 0), 0u);
    // The name counts as taken once a file exists under it; the next call then appends "-2" before
    // the extension.
    TempDir::Write(first.string(), "x");
    const fs::path second = NewPictureFile(dir.path(), when);
    EXPECT_NE(first, second);
    EXPECT_NE(second.string().find("-2.png"), std::string::npos);
}

TEST(DesktopShare, CopiesTheTextSavesThePictureOpensItAndSaysSo) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();  // the clipboard lives there
    {
        // Without the recording bridge the real desktop one does the work, so clipboard and files
        // can be checked for actual results.
        ShareWorld world({.platform = engine::RuntimePlatform::Desktop, .os = "Linux 6.1 x86_64", .recording = false});
        FakeHome fake(world.dir());
        fs::create_directories(fake.home() / "Pictures");
        NativeShare* share = NativeShare::Instance();
        int shared = 0;
        share->OnShared = [&shared] { ++shared; };
        world.Run(0.05f);
        share->ShareDefault();
        // Two seconds are 120 frames, room for the screenshot to be written, read back and shared.
        world.Run(2.0f);
        EXPECT_EQ(shared, 1) << "focus comes back by itself on a desktop";

        std::vector<fs::path> saved;
        for (const auto& entry : fs::directory_iterator(fake.home() / "Pictures")) saved.push_back(entry.path());
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].extension(), ".png");
        // The sizes are compared as a quick sign that the saved picture is the screenshot itself.
        EXPECT_EQ(fs::file_size(saved[0]), fs::file_size(world.dir().File("screenshot.png")));
        // SDL hands over a copy that the caller must release with SDL_free, after the comparison
        // has read it.
        char* clip = SDL_GetClipboardText();
        EXPECT_EQ(std::string(clip ? clip : ""), *NativeShareAndroid::default_sharetext());
        SDL_free(clip);
        // This must stop the test when the list is empty, because back() on an empty vector is
        // undefined. The world records links without opening them.
        ASSERT_FALSE(engine::Application::openedURLs().empty());
        EXPECT_EQ(engine::Application::openedURLs().back(), "file://" + saved[0].string());
        ASSERT_NE(ShareNote::Showing(), nullptr);
        EXPECT_NE(ShareNote::Showing()->text().find(saved[0].filename().string()), std::string::npos);
        world.Run(3.5f);
        EXPECT_EQ(ShareNote::Showing(), nullptr) << "the note leaves by itself";
    }
    // Comes after the inner block, so the world is gone before the video subsystem closes.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
