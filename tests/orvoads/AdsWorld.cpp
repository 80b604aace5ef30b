/*
 * Builds an engine for ad tests over a temporary folder and gives the tests short ways to fill its
 * ad folder and move time on. A test first writes a catalogue and creatives, then calls Start,
 * which initialises the manager and runs one frame, and then steps on with Frames or Seconds.
 * Manager events raised on the way are collected by name in the order they come.
 */
#include "tests/orvoads/AdsWorld.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/platform/PlayerPrefs.h"
#include "orvoads/OrvoAdsMgr.h"
#include "orvoads/OrvoAdsUI.h"

namespace fs = std::filesystem;

namespace {

// Data and preferences both lie in the temporary folder, so no state passes from one test to the
// next. The assets are the real ones of the source tree, from which the ads are installed.
engine::EngineSettings Settings(const TempDir& dir, glm::ivec2 screen, engine::RuntimePlatform platform) {
    engine::EngineSettings s;
    s.application.platform = platform;
    s.application.dataDir = dir.path().string();
    s.application.assetsDir = MUNCHLANE_SOURCE_DIR "/assets";
    s.application.openUrlsForReal = false;
    s.prefsFile = dir.File("prefs.txt");
    s.screenSize = screen;
    return s;
}

}  // namespace

// Members are built in the order they are declared: the settings need the path of dir, and the
// presentation needs the finished engine.
AdsWorld::AdsWorld(glm::ivec2 screen, engine::RuntimePlatform platform)
    : engine(Settings(dir, screen, platform)), presentation(engine::ui::Presentation::Install(engine, true)) {
    // A fixed seed makes random choices repeat from run to run.
    engine::Random::InitState(7);
    engine::Debug::StartCapture();
    OrvoAdsMgr& m = OrvoAdsMgr::Instance();
    const auto record = [this](OrvoAdsMgrEvent& event, const char* name) {
        // The handlers keep this, so the object must stay where it was built. The names are string
        // literals, so holding the bare pointer is fine.
        event.Subscribe([this, name](OrvoAdsMgr*, const void*) { events.emplace_back(name); });
    };
    record(m.OnAdRewarded, "OnAdRewarded");
    record(m.OnIconAdClosed, "OnIconAdClosed");
    record(m.OnInsertAdClosed, "OnInsertAdClosed");
    record(m.OnRewardAdClosed, "OnRewardAdClosed");
    record(m.OnIconAdOpened, "OnIconAdOpened");
    record(m.OnInsertAdOpened, "OnInsertAdOpened");
    record(m.OnRewardOpened, "OnRewardOpened");
}

AdsWorld::~AdsWorld() { engine::Debug::StopCapture(); }

std::string AdsWorld::Creative(const std::string& path, const std::string& type, int showTime,
                               int canCloseTime) {
    // The values are joined in as they are, so characters special to XML must already be escaped
    // by the caller.
    return "<c path=\"" + path + "\" type=\"" + type + "\" showTime=\"" + std::to_string(showTime) +
           "\" canCloseTime=\"" + std::to_string(canCloseTime) + "\"/>";
}

std::string AdsWorld::App(const std::string& id, const std::string& categories, const std::string& urlAndroid,
                          const std::string& urlIOS) {
    return "<app id=\"" + id + "\" urlAndroid=\"" + urlAndroid + "\" urlIOS=\"" + urlIOS + "\">" +
           categories + "</app>";
}

std::string AdsWorld::adsDir() const { return dir.File("OrvoAds"); }

void AdsWorld::Catalogue(const std::string& body) {
    WriteAdFile("cfg.xml", "<root>" + body + "</root>");
    // Without the matching version, Init would install the packaged folder first instead of
    // reading this catalogue as it stands.
    engine::PlayerPrefs::SetString("OrvoAdsUseVer", engine::Application::version());
}

void AdsWorld::Sample(const std::string& path) {
    const fs::path to = fs::path(adsDir()) / path;
    // Copying does not create folders, so those in the path are made first.
    fs::create_directories(to.parent_path());
    fs::copy_file(fs::path(MUNCHLANE_SOURCE_DIR "/assets/OrvoAds") / path, to,
                  fs::copy_options::overwrite_existing);
}

void AdsWorld::WriteAdFile(const std::string& path, const std::string& bytes) {
    const fs::path to = fs::path(adsDir()) / path;
    fs::create_directories(to.parent_path());
    TempDir::Write(to.string(), bytes);
}

OrvoAdsMgr& AdsWorld::mgr() { return OrvoAdsMgr::Instance(); }

OrvoAdsUI& AdsWorld::Start() {
    mgr().Init("1");
    Frames(1);
    return view();
}

// Needs an earlier call of Init, which makes the view.
OrvoAdsUI& AdsWorld::view() { return *mgr().view(); }

void AdsWorld::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine.Step(dt);
}

// Rounded rather than cut off: one second over a float sixtieth can come out just under 60, and
// cutting would lose a frame.
void AdsWorld::Seconds(float seconds, float dt) { Frames(static_cast<int>(std::lround(seconds / dt)), dt); }
