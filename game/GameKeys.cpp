/*
 * Polls both keys each frame: Escape goes to GameMgr::Back(), which picks the screen to leave, and
 * M is ignored while no AudioMgr exists.
 */
#include "game/GameKeys.h"

#include "engine/input/Input.h"
#include "game/AudioMgr.h"
#include "game/GameMgr.h"

using engine::Input;
using engine::KeyCode;

ENGINE_REGISTER_COMPONENT(GameKeys)

void GameKeys::Describe(engine::TypeBuilder<GameKeys>& type) { type.Field("gameMgr", &GameKeys::gameMgr); }

void GameKeys::Update() {
    if (Input::GetKeyDown(KeyCode::Escape) && gameMgr) gameMgr->Back();
    if (Input::GetKeyDown(KeyCode::M))
        if (AudioMgr* audio = AudioMgr::Instance()) audio->ToggleMute();
}
