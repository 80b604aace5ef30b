// Reads the Chinese and Arabic screens of the real game back without OCR: after a frame is
// drawn, the text cache holds exactly the strings that frame drew. Each must be the language's
// own (shaped, for Arabic), carry no Latin letters, and have a real glyph in the font stack for
// every character, so nothing is drawn as a missing-glyph box.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/text/FontStack.h"
#include "engine/text/TextCache.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "game/GameMgr.h"
#include "localization/Localization.h"
#include "platform/adnetwork/AdOverlay.h"
#include "tests/support/TempDir.h"

namespace {

using Lan = Localization::LanguageType;

struct ScreenLanguage {
    const char* name;
    engine::SystemLanguage system;
    Lan language;
    const char* logo;
};

class LocalizedScreens : public ::testing::TestWithParam<ScreenLanguage> {
  protected:
    void SetUp() override {
        settings.language = GetParam().system;
        settings.dataDir = dir.path().string();
        settings.openUrlsForReal = false;
        engine::Application::Configure(settings);
        engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR "/assets");
        engine::PlayerPrefs::Open(dir.File("prefs.txt"));
        engine::PlayerPrefs::DeleteAll();
        // A returning player with a best of 12: no throw guide in the way.
        engine::PlayerPrefs::SetInt("maxScore", 12);
        engine::PlayerPrefs::SetInt("firstLeft", 0);
        engine::PlayerPrefs::SetInt("firstRight", 0);
        engine::Debug::StartCapture();
        presentation = engine::ui::Presentation::Install(e, true);
        ASSERT_TRUE(e.scenes().LoadSceneList());
        ASSERT_TRUE(e.scenes().LoadSceneNow("play"));
        gm = e.world().FindObjectOfType<GameMgr>(true);
        ASSERT_TRUE(gm);
        Run(0.5);
    }
    void TearDown() override { engine::Debug::StopCapture(); }
    // Frames of play; the images read in the background are in by the end, however busy the
    // machine (the next frame hands them to the components).
    void Run(double seconds) {
        e.RunFor(seconds, 1.0f / 60.0f);
        engine::Resources::FinishPending();
        e.Step(1.0f / 60.0f);
    }

    // The strings of one freshly drawn frame.
    std::vector<std::string> DrawnTexts() {
        engine::TextCache::Clear();
        presentation.render->DrawFrame();
        return engine::TextCache::Texts();
    }

    // Every drawn string is the language's own and fully drawable; the expected ones are there.
    void CheckScreen(const char* screen, const std::vector<std::string>& expected) {
        SCOPED_TRACE(screen);
        const std::vector<std::string> drawn = DrawnTexts();
        ASSERT_FALSE(drawn.empty());
        for (const std::string& text : drawn) {
            for (char32_t c : engine::DecodeUtf8(text)) {
                if (c == U'\n' || c == U' ') continue;
                EXPECT_FALSE((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'))
                    << "Latin letters on the screen: \"" << text << "\"";
                EXPECT_TRUE(engine::FontStack::Get().HasGlyph(c))
                    << "U+" << std::hex << static_cast<unsigned>(c) << " in \"" << text << "\" has no glyph";
                // Shaped Arabic holds presentation forms only, never the bare letters.
                if (GetParam().language == Lan::Arabic) {
                    EXPECT_FALSE(c >= 0x0621 && c <= 0x064A) << "unshaped Arabic: \"" << text << "\"";
                }
            }
        }
        for (const std::string& want : expected)
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), want), drawn.end())
                << "not drawn: \"" << want << "\"";
    }

    static std::string Text(const char* id) { return Localization::Instance().GetText(id); }

    // When the stand-in network's full-screen ad is up (it holds the game), checks what it draws
    // and closes it, as a player presses its close button.
    void CloseInterstitial() {
        std::vector<adnetwork::AdOverlay*> overlays;
        e.world().FindObjectsOfType(overlays);
        if (overlays.empty()) return;
        ++interstitialsSeen;
        CheckScreen("interstitial", {Text("AdInterstitial"), Text("AdPitch"), Text("AdNote"), Text("AdTag")});
        for (adnetwork::AdOverlay* overlay : overlays) overlay->Close();
        Run(0.2);
    }
    int interstitialsSeen = 0;

    engine::ApplicationSettings settings;
    TempDir dir;
    engine::Engine e;
    engine::ui::Presentation presentation;
    GameMgr* gm = nullptr;
};

TEST_P(LocalizedScreens, MenuPlayPauseGameOverAndTheAdsDrawOnlyTheLanguagesText) {
    ASSERT_EQ(Localization::Instance().Language(), GetParam().language);
    CheckScreen("menu", {Text("Rate"), Text("Exit")});
    const auto* logo = e.world().Find("Logo", true)->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(logo->sprite);
    EXPECT_EQ(logo->sprite->path, GetParam().logo);

    gm->StartGame();
    Run(1.0);
    CloseInterstitial();
    CheckScreen("play", {Localization::Format("Best", "12"), Localization::Format("Score", "0")});
    gm->mypause();
    Run(0.2);
    CloseInterstitial();
    CheckScreen("pause", {Text("AdBannerTitle")});
    gm->mypause();
    Run(0.2);

    gm->OnEaterErr();
    Run(1.1);
    CloseInterstitial();
    Run(0.5);
    CheckScreen("continue offer", {Localization::Format("Best", "12"), Localization::Format("Score", "0"),
                                   Text("Replay"), Text("ContinueAsk"), Text("AdBannerTitle")});
    Run(6.0);
    CloseInterstitial();
    CheckScreen("over view", {Localization::Format("Best", "12")});
    EXPECT_GT(interstitialsSeen, 0) << "no full-screen ad came up on these screens";
    EXPECT_EQ(engine::Debug::ErrorCount(), 0);
}

TEST_P(LocalizedScreens, TheLogoSceneAndTheNoConnectionPanelToo) {
    settings.reachability = engine::NetworkReachability::NotReachable;
    engine::Application::Configure(settings);
    // A fresh start: the logo scene is where the manager is first used and its images arrive.
    Localization::ResetInstance();
    ASSERT_TRUE(e.scenes().LoadSceneNow("logo"));
    Run(0.3);
    const auto* title = e.world().Find("Title", true)->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(title->sprite);
    EXPECT_EQ(title->sprite->path, GetParam().logo);

    ASSERT_TRUE(e.scenes().LoadSceneNow("start"));
    Run(1.5);
    CheckScreen("no connection", {Text("NoConnection"), Text("ConnectHint"), Text("RetryHint")});
    const auto* logo = e.world().Find("Logo", true)->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(logo->sprite);
    EXPECT_EQ(logo->sprite->path, GetParam().logo);
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalizedScreens,
                         ::testing::Values(ScreenLanguage{"chinese",
                                                          engine::SystemLanguage::ChineseSimplified,
                                                          Lan::Chinese, "sprites/game/title_logo_zh"},
                                           ScreenLanguage{"arabic", engine::SystemLanguage::Arabic,
                                                          Lan::Arabic, "sprites/game/title_logo_ar"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
