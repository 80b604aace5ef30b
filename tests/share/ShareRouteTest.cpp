/*
 * Checks sharing on Android from the public facade down to the calls made on the platform. A
 * recording bridge stands in for Android: it logs each call as a line of text, keeps inserted
 * pictures and lets a test react when an activity is started. Text shares go straight to the
 * chooser, while screenshot shares take a file route or a media store route depending on the API
 * level found in the system description. A share on the device is complete after a wait of one
 * second and the return of focus, so the tests have to hand focus back as well as run frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "platform/share/NativeShare.h"
#include "tests/share/ShareWorld.h"

namespace {

using Calls = std::vector<std::string>;

// Matches part of a line, for calls whose full text contains picture data, lengths or other
// details that a test should not fix.
bool Contains(const Calls& calls, const std::string& part) {
    return std::any_of(calls.begin(), calls.end(),
                       [&part](const std::string& line) { return line.find(part) != std::string::npos; });
}

// OnShared keeps a reference to this object, so it has to stay alive for as long as a share may
// still report success.
struct Shared {
    int successes = 0;
};

// The facade as a control reaches it; its scene start wires both notifications to OnShared.
NativeShare* MakeShare(Shared& shared) {
    NativeShare* share = NativeShare::Instance();
    share->OnShared = [&shared] { ++shared.successes; };
    return share;
}

TEST(ShareText, HandsATextIntentToTheChooserThenWaitsASecondAndForFocus) {
    ShareWorld world;
    Shared shared;
    NativeShare* share = MakeShare(shared);
    share->ShareText(std::string("hello"));
    // The whole list is compared, so order matters and an additional call fails the test. The
    // numbers come from one count over all objects, whatever their class: the activity is 1, the
    // intent 2 and the chooser intent 3.
    EXPECT_EQ(world.bridge().calls(),
              (Calls{"new android.content.Intent()",
                     "get android.content.Intent.ACTION_SEND",
                     "android.content.Intent#2.setAction(\"android.intent.action.SEND\")",
                     "get android.content.Intent.EXTRA_TEXT",
                     "android.content.Intent#2.putExtra(\"android.intent.extra.TEXT\", \"hello\")",
                     "android.content.Intent#2.setType(\"text/plain\")",
                     "android.content.Intent.createChooser(android.content.Intent#2, \"Share To\")",
                     "get com.munchlane.engine.GamePlayer.currentActivity",
                     "android.app.Activity#1.startActivity(android.content.Intent#3)"}));
    EXPECT_TRUE(share->processing());
    world.GiveFocusBack();
    world.Run(0.9f);
    EXPECT_EQ(shared.successes, 0) << "the second after the hand-over is waited out";
    // Focus is taken away 0.9 s after the hand-over. Once the next half second has run, 1.4 s have
    // passed, so the one second wait is over and the missing focus is all that holds the share
    // back.
    world.engine().world().BroadcastFocus(false);
    world.Run(0.5f);
    EXPECT_EQ(shared.successes, 0) << "then the player's return";
    world.GiveFocusBack();
    world.Run(0.05f);
    EXPECT_EQ(shared.successes, 1);
    EXPECT_FALSE(share->processing());
}

TEST(ShareText, NullSharesTheDefaultTextWhileEmptyAndBlankTextsGoAsTheyAre) {
    struct Case {
        std::optional<std::string> text;
        std::string shared;
    };
    ShareWorld world;
    const std::string fallback = NativeShare::BuildDefaultText("com.munchlane.game", false);
    for (const Case& c : {Case{std::nullopt, fallback}, Case{"", ""}, Case{"   ", "   "}}) {
        // No frame runs between the cases, so the text has to be taken over during the call
        // itself, even if the share before it has not ended.
        NativeShare::Instance()->ShareText(c.text);
        EXPECT_EQ(NativeShare::Instance()->shareText(), c.shared);
    }
}

TEST(ShareDefault, BlankTextFallsBackToTheDefaultForScreenshots) {
    ShareWorld world;
    NativeShare* share = NativeShare::Instance();
    share->ShareDefault();
    EXPECT_EQ(share->shareText(), NativeShare::BuildDefaultText("com.munchlane.game", false));
}

TEST(ApiLevel, ComesFromTheTwoCharactersAfterApi) {
    struct Case {
        const char* description;
        int level;
    };
    // Letter case is ignored. Text must stand before the marker, so a bare "API-24" gives 0, and
    // the last marker counts, so "x API-API-30" gives 30. Exactly two characters are read: "x
    // API-9" has just one and gives 0, while " 9" in "x API- 9 (y)" is accepted as 9. Letters or a
    // negative number also give 0.
    for (const Case& c : {Case{"Android OS 6.0.1 / API-23 (MMB29M)", 23}, Case{"Android OS 7.0 / API-24 (NRD90M)", 24},
                          Case{"android os 9 / api-28 (PPR1)", 28}, Case{"API-24", 0}, Case{"Linux 6.1 x86_64", 0},
                          Case{"x API-9", 0}, Case{"x API- 9 (y)", 9}, Case{"x API-ab", 0}, Case{"", 0},
                          Case{"x API-API-30", 30}, Case{"x API--4", 0}}) {
        EXPECT_EQ(NativeShareAndroid::ApiLevelOf(c.description), c.level) << c.description;
    }
}

TEST(ShareScreenshot, TheApiLevelChoosesTheFileOrTheMediaStoreRoute) {
    struct Case {
        const char* os;
        bool mediaStore;
    };
    // Level 23 is the last to use the file and 24 the first to use the media store. A description
    // without a level counts as 0 and so takes the file route.
    for (const Case& c : {Case{"Android OS 6.0.1 / API-23 (MMB29M)", false},
                          Case{"Android OS 7.0 / API-24 (NRD90M)", true}, Case{"junk", false}}) {
        ShareWorld world({.os = c.os});
        Shared shared;
        NativeShare* share = MakeShare(shared);
        // Plays the user coming back from the chooser at once. Without it the share would keep
        // waiting for focus and never report success.
        world.bridge().onStartActivity = [&world] { world.GiveFocusBack(); };
        share->ShareDefault();
        world.Run(2.0f);
        EXPECT_EQ(shared.successes, 1) << c.os;
        const bool media = std::filesystem::exists(world.dir().File("shareAndroid001.png"));
        const bool file = std::filesystem::exists(world.dir().File("screenshot.png"));
        EXPECT_EQ(media, c.mediaStore) << c.os;
        EXPECT_EQ(file, !c.mediaStore) << c.os;
        EXPECT_EQ(world.bridge().insertedImages.size(), c.mediaStore ? 1u : 0u) << c.os;
    }
}

TEST(ShareScreenshot, TheFileRouteSendsTheDoubleSizeScreenshotByItsFileUri) {
    ShareWorld world;
    Shared shared;
    NativeShare* share = MakeShare(shared);
    world.bridge().onStartActivity = [&world] { world.GiveFocusBack(); };
    share->ShareDefault();
    world.Run(2.0f);
    ASSERT_EQ(shared.successes, 1);
    const std::string path = world.dir().File("screenshot.png");
    const std::string png = TempDir::Read(path);
    // A PNG file starts with an 8 byte signature, followed by the length and type of its first
    // chunk at 4 bytes each. The width is then at offset 16 and the height at 20, so 24 bytes must
    // be present.
    ASSERT_GT(png.size(), 24u);
    const auto be32 = [&png](size_t at) {
        // PNG numbers are stored with the highest byte first. Each char goes through uint8_t
        // because a signed char of 0x80 or more would otherwise fill the upper bits with ones.
        return (unsigned(uint8_t(png[at])) << 24) | (unsigned(uint8_t(png[at + 1])) << 16) |
               (unsigned(uint8_t(png[at + 2])) << 8) | unsigned(uint8_t(png[at + 3]));
    };
    // For a screen of 720 by 1280 the picture has to be 1440 by 2560.
    EXPECT_EQ(be32(16), 2u * 720) << "twice the screen's width";
    EXPECT_EQ(be32(20), 2u * 1280);
    const Calls& calls = world.bridge().calls();
    const auto has = [&calls](const std::string& line) {
        return std::find(calls.begin(), calls.end(), line) != calls.end();
    };
    EXPECT_TRUE(has("android.net.Uri.parse(\"file://" + path + "\")"));
    EXPECT_TRUE(has("android.content.Intent#2.setType(\"image/*\")"));
    EXPECT_TRUE(has("android.content.Intent#2.putExtra(\"android.intent.extra.STREAM\", android.net.Uri#3)"));
    EXPECT_TRUE(has("android.content.Intent.createChooser(android.content.Intent#2, \"Share To\")"));
}

TEST(ShareScreenshot, TheMediaStoreRouteStoresThePictureAndEndsEvenWhileTheGameIsPaused) {
    ShareWorld world({.os = "Android OS 7.0 / API-24 (NRD90M)"});
    Shared shared;
    NativeShare* share = MakeShare(shared);
    world.bridge().onStartActivity = [&world] { world.GiveFocusBack(); };
    // Stops game time. A wait measured in scaled time would never end here, and the share would
    // report no success.
    engine::Time::SetTimeScale(0.0f);
    share->ShareDefault();
    world.Run(2.0f);
    // Restored before the assertions, because one that fails leaves the test at once and would
    // skip a later reset.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(shared.successes, 1) << "the wait after the hand-over runs in real time";
    ASSERT_EQ(world.bridge().insertedImages.size(), 1u);
    const auto& png = world.bridge().insertedImages[0].first;
    ASSERT_GT(png.size(), 8u);
    // The second byte of the PNG signature is the letter P, which is enough to tell that the
    // bridge received an encoded picture.
    EXPECT_EQ(png[1], 'P');
    const Calls& calls = world.bridge().calls();
    const auto has = [&calls](const std::string& line) {
        return std::find(calls.begin(), calls.end(), line) != calls.end();
    };
    EXPECT_TRUE(has("android.net.Uri.parse(\"content://media/external/images/media/1\")"));
    // Only the beginning of the encoded picture is matched, as the rest depends on what was drawn.
    EXPECT_TRUE(Contains(calls, "android.util.Base64.decode(\"iVBOR"));
    EXPECT_TRUE(Contains(calls, "android.graphics.BitmapFactory.decodeByteArray(byte["));
    EXPECT_TRUE(Contains(calls, "insertImage(android.content.ContentResolver#3, android.graphics.Bitmap#2, \"shareAndroid001\", \"\")"));
    EXPECT_TRUE(has("android.content.Intent#5.setAction(\"android.intent.action.SEND\")"));
    // The numbers show the order of work: bitmap 2, resolver 3 and address 4 exist before intent 5
    // is made. On the file route the intent comes first, as 2, and the address after it, as 3.
    EXPECT_TRUE(has("android.content.Intent#5.putExtra(\"android.intent.extra.STREAM\", android.net.Uri#4)"));
    // The chooser title is written "Share to" on this route and "Share To" on the other two, and
    // the exact comparison keeps them apart.
    EXPECT_TRUE(has("android.content.Intent.createChooser(android.content.Intent#5, \"Share to\")"));
}

TEST(ShareScreenshot, ASecondShareWhileOneRunsStartsNothingAndReplacesTheText) {
    ShareWorld world;
    Shared shared;
    NativeShare* share = MakeShare(shared);
    world.bridge().onStartActivity = [&world] { world.GiveFocusBack(); };
    NativeShareAndroid::default_sharetext() = "first";
    share->ShareDefault();
    NativeShareAndroid::default_sharetext() = "second";
    share->ShareDefault();  // the first has not built its request yet
    EXPECT_EQ(share->shareText(), "second");
    world.Run(3.0f);
    // One chooser and one success show that the second call was absorbed by the running share. Its
    // text is still the one sent, because the request reads the text when it is built, after both
    // calls.
    EXPECT_EQ(world.bridge().startedChoosers.size(), 1u);
    EXPECT_EQ(shared.successes, 1);
    EXPECT_TRUE(Contains(world.bridge().calls(), "putExtra(\"android.intent.extra.TEXT\", \"second\")"));
}

TEST(ShareInTheEditor, SkipsThePlatformAndSucceedsAtOnce) {
    for (const char* os : {"Android OS 6.0.1 / API-23", "Android OS 7.0 / API-24"}) {
        ShareWorld world({.platform = engine::RuntimePlatform::Editor, .os = os});
        Shared shared;
        NativeShare* share = MakeShare(shared);
        share->ShareDefault();
        // No focus is handed back here, so success in the editor must not depend on the wait for
        // the player's return.
        world.Run(0.5f);
        EXPECT_EQ(shared.successes, 1) << os;
        share->ShareText(std::string("x"));
        world.Run(0.05f);
        EXPECT_EQ(shared.successes, 2) << os;
        EXPECT_TRUE(world.bridge().startedChoosers.empty()) << os;
    }
    Shared shared;
    // A separate world for the media store level: although no chooser is opened in the editor, the
    // picture file must still be written.
    ShareWorld world({.platform = engine::RuntimePlatform::Editor, .os = "Android OS 7.0 / API-24"});
    MakeShare(shared)->ShareDefault();
    world.Run(0.5f);
    EXPECT_TRUE(std::filesystem::exists(world.dir().File("shareAndroid001.png")));
}

}  // namespace
