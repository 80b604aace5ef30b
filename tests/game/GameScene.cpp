/*
 * Runs the play scene for tests by stepping the engine by hand, so time passes only inside Run,
 * Frames and the calls built on them. Open writes the preferences, loads the scene and keeps the
 * GameMgr pointer that Piece, eaterOfKind and boss use unchecked, so it must succeed before them.
 * Click finds a named button through Presentation, which EnableClicks installs, and leaves the
 * press to Tap.
 */
#include "GameScene.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Presentation.h"
#include "game/Boss.h"
#include "game/Eater.h"
#include "game/Food.h"
#include "game/GameMgr.h"

engine::EngineSettings GameScene::Settings(const TempDir& dir) {
    engine::EngineSettings settings;
    settings.application.dataDir = dir.path().string();
    settings.application.openUrlsForReal = false;
    settings.resourcesRoot = MUNCHLANE_SOURCE_DIR "/assets";
    return settings;
}

GameScene::GameScene() { engine::Debug::StartCapture(); }

GameScene::~GameScene() { engine::Debug::StopCapture(); }

bool GameScene::Open(const std::string& prefs) {
    std::istringstream lines(prefs);
    std::string key;
    engine::PlayerPrefs::Open(prefsFile());
    engine::PlayerPrefs::DeleteAll();
    int value = 0;
    while (lines >> key >> value) engine::PlayerPrefs::SetInt(key, value);
    engine::PlayerPrefs::Save();

    if (!engine_.scenes().LoadSceneList() || !engine_.scenes().LoadSceneNow("play")) return false;
    gm_ = engine_.world().FindObjectOfType<GameMgr>(true);
    if (!gm_) return false;
    Frames(1);
    return true;
}

void GameScene::Run(double seconds) { engine_.RunFor(seconds, kFrame); }

void GameScene::Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Step(kFrame);
}

void GameScene::EnableClicks() { engine::ui::Presentation::Install(engine_, true); }

void GameScene::Click(const char* name) {
    if (auto close = engine::ui::Presentation::Locate("AdCloseButton")) Tap(*close);
    // Located only after an ad has been tapped away, because that tap runs frames in which the
    // screen can change.
    const auto at = engine::ui::Presentation::Locate(name);
    ASSERT_TRUE(at) << name << " is not on screen";
    Tap(*at);
}

void GameScene::Tap(glm::vec2 at) {
    // Press and release fall in different frames, and a second frame follows the release, so each
    // tap costs three frames, or 0.05 s.
    engine::Input::FeedPointerDown(at);
    Frames(1);
    engine::Input::FeedPointerUp(at);
    Frames(2);
}

bool GameScene::Shown(const char* name) {
    engine::GameObject* o = engine_.world().Find(name, true);
    return o && o->activeInHierarchy();
}

Food* GameScene::Piece(int kind, float y) {
    gm_->ShowFood(static_cast<FoodType>(kind));
    // Relies on ShowFood putting the new piece at the back of showingFood.
    Food* food = gm_->showingFood.back();
    food->transform()->SetPosition({0.0f, y, 0.0f});
    return food;
}

Eater& GameScene::eaterOfKind(int kind) const {
    // A kind that is not the left eater's gives the right eater, without a check of its type.
    return gm_->leftEater->type == static_cast<FoodType>(kind) ? *gm_->leftEater : *gm_->rightEater;
}

Boss& GameScene::boss() const { return *gm_->boss; }
