#pragma once
#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "engine/ui/Presentation.h"

class GameMgr;

namespace bench {

// The "play" scene with the autoplay bot at 720x1280, preferences in a scratch folder (in
// memory where the system has one, so saving a new best costs no disk flush). A fresh player
// sees the guides and saves every new best; a champion's best is out of reach, so its games
// save nothing; an idle player leaves the bot out and the main menu up. Drawn every frame, or
// only on demand (then no frame is drawn unless read).
class PlaySession {
  public:
    enum class Player { Fresh, Champion, Idle };
    enum class Drawing { EveryFrame, OnDemand };

    PlaySession(Player player, Drawing drawing);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::RenderSystem& render() { return *presentation_.render; }
    GameMgr* gm();

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::ui::Presentation presentation_;
};

}  // namespace bench
