/*
 * Sets up one playable session in a scratch folder named after the process, and removes that
 * folder when the session ends. The Engine comes first because preferences, modules and
 * presentation attach to it, and the scene is loaded last so that it starts with them in place.
 */
#include "support/PlaySession.h"

#include <unistd.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameMgr.h"

namespace bench {

PlaySession::PlaySession(Player player, Drawing drawing) {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    dir_ = base / ("munchlane-bench-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would bring old preferences in.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::EngineSettings settings;
    settings.application.dataDir = dir_.string();
    settings.application.openUrlsForReal = false;
    settings.resourcesRoot = MUNCHLANE_SOURCE_DIR "/assets";
    settings.prefsFile = (dir_ / "prefs.txt").string();
    engine_ = std::make_unique<engine::Engine>(settings);
    if (player != Player::Fresh) {
        engine::PlayerPrefs::SetInt("maxScore", 1000000);
        engine::PlayerPrefs::SetInt("firstLeft", 0);
        engine::PlayerPrefs::SetInt("firstRight", 0);
    }
    engine::Debug::SetEcho(false);
    if (player != Player::Idle) engine_->AddModule(engine::Engine::autoplayFactory()());
    presentation_ = engine::ui::Presentation::Install(*engine_, drawing == Drawing::OnDemand);
    engine_->scenes().LoadSceneList();
    engine_->scenes().LoadSceneNow("play");
}

PlaySession::~PlaySession() {
    // The Engine goes first, so the folder is removed with nothing running in it.
    engine_.reset();
    std::filesystem::remove_all(dir_);
}

GameMgr* PlaySession::gm() { return engine_->world().FindObjectOfType<GameMgr>(true); }

}  // namespace bench
