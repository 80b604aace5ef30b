/*
 * Tests the start-up controller, which waits for a connection, downloads a marked-up text, cuts
 * four values out of it and moves on to the game scene. The flow tests run the real "start" scene
 * against a local HTTP server, with reachability forced by the world. StartWith sets the address
 * and loads the scene; ReachesTheGame then steps frames until the scene changes. Separate tests
 * cover the text cutting and the rule for which links may be opened.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/net/NetLimits.h"
#include "engine/platform/Application.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "ui/MainMenu.h"

namespace {

TEST(GetBetween, CutsFromTheFirstBeginMarkerToTheFirstEndMarkerAfterIt) {
    struct Case {
        const char* source;
        const char* value;
    };
    // A missing marker and an empty value both give an empty string, so a caller cannot tell them
    // apart. With two complete pairs the first one wins, and line breaks inside a value are kept.
    for (const Case& c : {Case{"xxAvalueendAyy", "value"}, Case{"A two\nlines endA", " two\nlines "},
                          Case{"AfirstendA AsecondendA", "first"}, Case{"endA only", ""}, Case{"A no end", ""},
                          Case{"", ""}, Case{"AendA", ""}}) {
        EXPECT_EQ(MainMenu::getBetween(c.source, "A", "endA"), c.value) << c.source;
    }
    // The begin marker is part of the end marker: an end marker alone is a begin marker
    // with no end after it.
    EXPECT_EQ(MainMenu::getBetween("x endtoffeeSundaerate y", "toffeeSundaerate", "endtoffeeSundaerate"), "");
    EXPECT_EQ(MainMenu::getBetween("toffeeSundaeratehttps://x/endtoffeeSundaerate", "toffeeSundaerate",
                                   "endtoffeeSundaerate"),
              "https://x/");
}

class MainMenuFlow : public ::testing::Test {
  protected:
    MainMenu* StartWith(const std::string& path) {
        // Set before the scene loads, so the controller's start-up already finds the test server's
        // address.
        MainMenu::linkOverride() = server.Url(path);
        // A fatal assertion cannot be used in a function that returns a value, so callers check
        // the returned pointer themselves.
        EXPECT_TRUE(world.Load("start"));
        // Three frames let the controller start but stay short of its first connection test, a
        // second in, so callers can still change its state before the download.
        world.Run(0.05f);
        return MainMenu::Instance().get();
    }
    // Runs until the controller has moved on to the game scene.
    bool ReachesTheGame() {
        return world.RunUntil([this] { return world.ActiveScene() == "play"; });
    }

    // Declared before the world, so it is destroyed after it: the engine is gone before the server
    // stops answering.
    LocalHttpServer server;
    StartupWorld world;
};

TEST_F(MainMenuFlow, ReadsTheFourValuesInAnyOrderAndMovesOn) {
    // The values stand in mixed order among noise. The second link spans several lines, the banner
    // appears twice and the interstitial has an end marker alone, so one text covers order, line
    // breaks, duplicates and a missing value.
    server.Set("/remote.txt",
               LocalHttpServer::Text(200, "noise toffeeSundaeratehttps://r.example/endtoffeeSundaerate\n"
                                          "toffeeSundaemoreapphttps://m.example/\nmore\nendtoffeeSundaemoreapp "
                                          "toffeeSundaebannerB1endtoffeeSundaebanner toffeeSundaebannerB2endtoffeeSundaebanner "
                                          "endtoffeeSundaeinterstitial"));
    MainMenu* menu = StartWith("/remote.txt");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ReachesTheGame());
    ASSERT_EQ(MainMenu::Instance().get(), menu) << "the controller survives the scene load";
    EXPECT_EQ(menu->rateUs, "https://r.example/");
    EXPECT_EQ(menu->moreApp, "https://m.example/\nmore\n");
    EXPECT_EQ(menu->banner, "B1");
    EXPECT_EQ(menu->interstitial, "") << "only an end marker";
    EXPECT_TRUE(engine::Debug::CapturedContains("Remote text: banner \"B1\""));
}

TEST_F(MainMenuFlow, AFailedOrStalledDownloadStillMovesOnWithEmptyValues) {
    engine::NetLimits shortLimits = engine::NetLimits::Get();
    // A stalled transfer now ends after half a second, well inside the ten seconds that RunUntil
    // allows.
    shortLimits.totalTimeoutMs = 500;
    engine::NetLimits::Set(shortLimits);
    server.Set("/stall", LocalHttpServer::Stall());
    for (const char* path : {"/missing", "/stall"}) {
        MainMenu* menu = StartWith(path);
        ASSERT_NE(menu, nullptr) << path;
        // A value set beforehand shows that a failed download overwrites the fields with empty
        // strings instead of leaving them alone.
        menu->rateUs = "set in the scene";
        ASSERT_TRUE(ReachesTheGame()) << path;
        EXPECT_EQ(menu->rateUs, "") << path;
        EXPECT_TRUE(engine::Debug::CapturedContains("Remote text: no values found")) << path;
        EXPECT_TRUE(engine::Debug::CapturedContains("cnx error...!!")) << path;
    }
}

TEST_F(MainMenuFlow, OnlyTheFirst64KiBOfAHugeTextAreRead) {
    std::string text = "toffeeSundaebannerearlyendtoffeeSundaebanner";
    // The banner pair takes the first 44 bytes, and 204,800 bytes of padding push the rate pair
    // far beyond the 65,536 that are read. The cut text is still parsed, so the early value
    // arrives and the late one stays empty.
    text += std::string(200 * 1024, 'x');
    text += "toffeeSundaeratelateendtoffeeSundaerate";
    server.Set("/huge", LocalHttpServer::Text(200, text));
    MainMenu* menu = StartWith("/huge");
    ASSERT_TRUE(ReachesTheGame());
    EXPECT_EQ(menu->banner, "early");
    EXPECT_EQ(menu->rateUs, "");
}

TEST_F(MainMenuFlow, WaitsOfflineBehindThePanelAndDownloadsOnceOnline) {
    server.Set("/remote.txt", LocalHttpServer::Text(200, "toffeeSundaeratehttps://r/endtoffeeSundaerate"));
    world.SetOnline(false);
    MainMenu* menu = StartWith("/remote.txt");
    ASSERT_NE(menu, nullptr);
    engine::Ref<engine::GameObject> panel = menu->PanelConnexion;
    ASSERT_NE(panel.get(), nullptr);
    EXPECT_FALSE(panel->activeSelf());
    // 63 frames, just past the first connection test at one second.
    world.Run(1.05f);
    EXPECT_TRUE(panel->activeSelf()) << "shown at the first test, a second in";
    // Long enough for further tests to run offline; none of them may start a request.
    world.Run(3.0f);
    EXPECT_EQ(server.Hits("/remote.txt"), 0);
    EXPECT_EQ(world.ActiveScene(), "start");
    world.SetOnline(true);
    ASSERT_TRUE(world.RunUntil([&panel] { return !panel->activeSelf(); })) << "hidden at the next test";
    // Hiding the panel and changing the scene are separate steps: the download still has to finish
    // in between.
    EXPECT_EQ(world.ActiveScene(), "start");
    ASSERT_TRUE(ReachesTheGame());
    EXPECT_EQ(server.Hits("/remote.txt"), 1);
    // Were the repeating test still scheduled after the download began, it could start a second
    // one; the single hit above checks the same rule from the server's side.
    EXPECT_FALSE(menu->IsInvoking()) << "no test after the download started";
}

TEST_F(MainMenuFlow, PlayEntersTheGameOnlyWhileOnline) {
    // The download never completes, so reaching the game scene here can be the work of play()
    // alone.
    server.Set("/stall", LocalHttpServer::Stall());
    world.SetOnline(false);
    MainMenu* menu = StartWith("/stall");
    menu->play();
    world.Run(0.1f);
    EXPECT_EQ(world.ActiveScene(), "start");
    // The panel is up after 0.1 s, before the first timed test, so play() itself must have shown
    // it.
    EXPECT_TRUE(menu->PanelConnexion->activeSelf());
    world.SetOnline(true);
    menu->play();
    world.Run(0.1f);
    EXPECT_EQ(world.ActiveScene(), "play");
}

TEST(RemoteLinks, OnlyWebLinksOpenAndTheStoreSchemeOnAPhone) {
    struct Case {
        engine::RuntimePlatform platform;
        const char* url;
        bool opened;
    };
    // Web links open on both platforms tried, the store scheme on Android but not on the desktop.
    // File and script links and an empty string are refused.
    for (const Case& c : {Case{engine::RuntimePlatform::Desktop, "https://apps.example/more", true},
                          Case{engine::RuntimePlatform::Desktop, "http://apps.example/more", true},
                          Case{engine::RuntimePlatform::Desktop, "market://details?id=x", false},
                          Case{engine::RuntimePlatform::Android, "market://details?id=x", true},
                          Case{engine::RuntimePlatform::Android, "file:///etc/passwd", false},
                          Case{engine::RuntimePlatform::Desktop, "javascript:alert(1)", false},
                          Case{engine::RuntimePlatform::Desktop, "", false}}) {
        StartupWorld world(c.platform);
        // Counting from here keeps links recorded earlier out of the result.
        const size_t before = engine::Application::openedURLs().size();
        MainMenu::OpenRemoteLink(c.url);
        EXPECT_EQ(engine::Application::openedURLs().size() > before, c.opened) << c.url;
        if (!c.opened) {
            EXPECT_TRUE(engine::Debug::CapturedContains("not opening", engine::Debug::Level::Warning)) << c.url;
        }
    }
}

}  // namespace
