#include "support/PlaySession.h"

#include <unistd.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "game/DataModel.h"
#include "game/GameMgr.h"

namespace bench {

PlaySession::PlaySession(Player player, Drawing drawing) {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    dir_ = base / ("munchlane-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::ApplicationSettings settings;
    settings.dataDir = dir_.string();
    settings.openUrlsForReal = false;
    engine::Application::Configure(settings);
    engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR "/assets");
    engine::PlayerPrefs::Open((dir_ / "prefs.txt").string());
    if (player != Player::Fresh) {
        engine::PlayerPrefs::SetInt("maxScore", 1000000);
        engine::PlayerPrefs::SetInt("firstLeft", 0);
        engine::PlayerPrefs::SetInt("firstRight", 0);
    }
    engine::Debug::SetEcho(false);
    DataModel::ResetInstance();
    engine_ = std::make_unique<engine::Engine>();
    engine_->SetScreenSize({720, 1280});
    if (player != Player::Idle) engine_->AddModule(engine::Engine::autoplayFactory()());
    presentation_ = engine::ui::Presentation::Install(*engine_, drawing == Drawing::OnDemand);
    engine_->scenes().LoadSceneList();
    engine_->scenes().LoadSceneNow("play");
}

PlaySession::~PlaySession() {
    engine_.reset();
    DataModel::ResetInstance();
    std::filesystem::remove_all(dir_);
}

GameMgr* PlaySession::gm() { return engine_->world().FindObjectOfType<GameMgr>(true); }

}  // namespace bench
