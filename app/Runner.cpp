/*
 * Carries one run from checked options to an exit code. Set-up goes from what can fail cheaply
 * (log file, input script, assets) to the engine, the data folder lock, the preferences, the
 * modules and finally the first scene. The loop then steps the engine, by a fixed amount when
 * headless and by measured time with a window, until a quit or the time limit. A screenshot, if
 * asked for, is taken after the last step.
 */
#include "app/Runner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AssetsFolder.h"
#include "app/DataFolderLock.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/net/NetWorker.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Presentation.h"
#include "engine/video/VideoModule.h"
#include "engine/video/VideoPlayer.h"
#include "ui/MainMenu.h"

namespace app {
namespace {

// Platform, language and reachability are set only when the command line names them, so the
// engine's own defaults stand otherwise. The platform name has already been accepted by
// ParseCommandLine.
engine::ApplicationSettings SettingsFrom(const Options& o, const std::string& assetsDir) {
    engine::ApplicationSettings s;
    if (!o.platform.empty()) s.platform = engine::Application::ParsePlatform(o.platform);
    if (!o.lang.empty()) s.language = engine::Application::ParseLanguage(o.lang);
    if (o.offline) s.reachability = engine::NetworkReachability::NotReachable;
    s.osDescription = o.osDescription;
    s.dataDir = o.dataDir;
    s.assetsDir = assetsDir;
    s.openUrlsForReal = !o.headless;
    return s;
}

// The video module, found from the executable's folder as the assets are: the installed one,
// or a build tree's beside the executable.
std::vector<std::string> VideoModuleCandidates(const std::string& executableDir) {
    // Joined to an empty folder, the names would be looked up in the working directory instead.
    if (executableDir.empty()) return {};
    const std::filesystem::path dir(executableDir), name(engine::VideoModule::kFileName);
    return {(dir / MUNCHLANE_MODULES_FROM_BINDIR / name).lexically_normal().string(), (dir / name).string()};
}

// Uses the same rule as ValidScene: text that is a number to its end is a build index, anything
// else a name. ParseCommandLine has already limited the index to the range of int, so the cast
// keeps its value.
bool StartScene(engine::Engine& e, const std::string& scene) {
    if (scene.empty()) return e.scenes().LoadSceneNow(0);
    char* end = nullptr;
    const long index = std::strtol(scene.c_str(), &end, 10);
    if (*end == '\0') return e.scenes().LoadSceneNow(static_cast<int>(index));
    return e.scenes().LoadSceneNow(scene);
}

}  // namespace

int Run(const Options& o) {
    if (!o.logFile.empty() && !engine::Debug::SetLogFile(o.logFile)) {
        std::fprintf(stderr, "munchlane: cannot write the log file %s\n", o.logFile.c_str());
        return 2;
    }
    std::vector<engine::InputEvent> script;
    if (!o.inputFile.empty()) {
        std::string error;
        auto parsed = engine::InputScript::ParseFile(o.inputFile, error);
        if (!parsed) {
            std::fprintf(stderr, "munchlane: %s\n", error.c_str());
            return 2;
        }
        script = std::move(*parsed);
    }

    // getenv returns null for an unset variable, and a std::string must not be built from null; an
    // unset variable is therefore passed on as empty text, which FindAssetsFolder skips.
    const char* assetsEnv = std::getenv("MUNCHLANE_ASSETS_DIR");
    const std::string executableDir = ExecutableDir();
    const AssetsFolder assets = FindAssetsFolder(o.assetsDir, assetsEnv ? assetsEnv : "", executableDir);
    if (assets.dir.empty()) {
        std::fprintf(stderr, "munchlane: %s\n", assets.error.c_str());
        return 2;
    }

    // The run's state lives in the Engine, told what the command line chose from the start.
    engine::EngineSettings settings;
    settings.application = SettingsFrom(o, assets.dir);
    settings.screenSize = {o.width, o.height};
    engine::Engine e(settings);
    // Before the preferences are read: a second copy must not see, let alone save, them.
    DataFolderLock lock;
    // The folder is asked for after the engine has received --data-dir in its settings. The lock
    // is a local of Run, so it stays held through the whole play loop.
    std::string lockError;
    const std::string dataFolder = engine::Application::persistentDataPath();
    switch (lock.Acquire(dataFolder, lockError)) {
        case DataFolderLock::Result::Locked:
            break;
        case DataFolderLock::Result::InUse:
            std::fprintf(stderr, "munchlane: the data folder %s is in use by another copy of the game\n",
                         dataFolder.c_str());
            return 2;
        case DataFolderLock::Result::Unavailable:
            engine::Debug::LogWarning("Data folder not locked: " + lockError);
            break;
    }
    // Without a display a window would fall back to an unseen off-screen one: say so first.
    if (std::string error; !o.headless && !engine::Window::StartVideo(error)) {
        std::fprintf(stderr, "munchlane: %s\n", error.c_str());
        return 2;
    }
    // These choices have to be in place before StartScene below, because the start-up scene reads
    // the remote text.
    MainMenu::linkOverride() = o.remoteText;
    engine::Random::SetRunSeed(o.seed);
    engine::PlayerPrefs::Open();

    e.Emplace<engine::AudioSystem>(o.headless);
    engine::NetWorker::SetLocalReadsOnTheNextFrame(o.headless);
    // Headless runs show the frame that game time asks for; a window never waits for decoding.
    engine::VideoPlayer::SetDeterministic(o.headless);
    engine::VideoModule::SetCandidates(VideoModuleCandidates(executableDir));
    if (!script.empty()) {
        auto* player = e.Emplace<engine::InputScriptPlayer>(std::move(script), glm::vec2(o.width, o.height));
        player->SetLocator(engine::ui::Presentation::Locate);
    }
    if (o.autoplay) {
        // The first call fetches the factory, which may be empty; the second call makes the bot.
        if (engine::Engine::autoplayFactory())
            e.AddModule(engine::Engine::autoplayFactory()());
        else
            engine::Debug::LogWarning("--autoplay: this build has no autoplay bot");
    }

    // Headless runs draw a frame only when something reads it (a screenshot), so long
    // simulations cost no drawing; a window draws every frame.
    const auto presentation = engine::ui::Presentation::Install(e, o.headless);
    if (!o.headless) {
        std::string error;
        auto window = engine::Window::Open(*presentation.render, {o.width, o.height}, "Munch Lane",
                                           engine::Resources::root() + "/icons/munchlane-256.png", error);
        if (!window) {
            std::fprintf(stderr, "munchlane: %s (try --headless)\n", error.c_str());
            return 2;
        }
        e.AddModule(std::move(window));
    }

    if (!e.scenes().LoadSceneList()) {
        std::fprintf(stderr, "munchlane: cannot read the scene list under %s\n",
                     engine::Resources::root().c_str());
        return 2;
    }
    if (!StartScene(e, o.scene)) {
        std::fprintf(stderr, "munchlane: no scene \"%s\"\n", o.scene.c_str());
        return 2;
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto started = last;
    // An unset limit also becomes 0 here, so untilQuit is what separates "play until quit" from
    // "--seconds 0". In the second case the loop below is not entered.
    const double seconds = o.seconds.value_or(0.0);
    const bool untilQuit = !o.seconds;
    // --seconds 0: the loaded scene's first frame, no time passing.
    if (!untilQuit && seconds <= 0) e.Step(0.0f);
    while (seconds > 0 || untilQuit) {
        if (engine::Application::quitRequested()) break;
        float dt = o.frameDt;
        if (!o.headless) {
            const auto now = Clock::now();
            // Real time since the previous frame began. The first step is close to zero, as last
            // was read just before the loop.
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            // Wall time counts from the end of loading, so a slow start does not shorten the run.
            if (!untilQuit && std::chrono::duration<double>(now - started).count() >= seconds) break;
        } else if (!untilQuit && engine::Time::realtimeSinceStartup() >= seconds - 1e-9) {
            break;
        }
        e.Step(dt);
        // A headless run without a limit has no window to close, so it ends after 24 hours of game
        // time, about 5.2 million steps at the default 1/60.
        if (o.headless && untilQuit && engine::Time::realtimeSinceStartup() > 3600.0 * 24) break;
        // Without vsync a window would spin: keep it near 60 frames a second.
        if (!o.headless) {
            // last still marks the start of this frame, so spent covers the whole step. A step of
            // 5 ms leaves 11.67 ms, cut to a delay of 11 ms.
            const auto spent = std::chrono::duration<double>(Clock::now() - last).count();
            if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
        }
    }
    engine::Resources::FinishPending();
    // A failed screenshot gives 1, which tells a finished run apart from the set-up failures
    // above, which return 2.
    int rc = 0;
    if (!o.screenshot.empty() && !engine::ScreenCapture::CaptureScreenshot(o.screenshot)) {
        std::fprintf(stderr, "munchlane: cannot write the screenshot %s\n", o.screenshot.c_str());
        rc = 1;
    }
    return rc;
}

}  // namespace app
