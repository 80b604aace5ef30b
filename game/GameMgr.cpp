/*
 * Runs the game from menu to game over. Start() wires the callbacks and limits, StartGame() resets
 * the state and sets run, and FixedUpdate() then handles the guide, the thrown piece and the lane
 * in that order. A throw only marks a piece's side; the next tick hands it to the eater there. run
 * says whether a game is on, while pause merely holds the lane and blocks ordinary throws. Pieces
 * move between showingFood and the per-kind pools in cacheFood and are reused instead of
 * destroyed.
 */
#include "game/GameMgr.h"

#include <algorithm>
#include <chrono>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "game/AudioMgr.h"
#include "game/Boss.h"
#include "game/DataModel.h"
#include "game/Eater.h"
#include "game/Food.h"
#include "game/Player.h"
#include "orvoads/OrvoAdsMgr.h"
#include "platform/Admanager.h"
#include "ui/PanelGameOver.h"
#include "ui/PanelGaming.h"
#include "ui/PanelMain.h"

using engine::Time;

ENGINE_REGISTER_COMPONENT(GameMgr)

void GameMgr::Describe(engine::TypeBuilder<GameMgr>& type) {
    type.Required("pausemenu", &GameMgr::pausemenu)
        .Required("mymainmenu", &GameMgr::mymainmenu)
        .Required("mygameplay", &GameMgr::mygameplay)
        .Required("panelMain", &GameMgr::panelMain)
        .Required("panelGaming", &GameMgr::panelGaming)
        .Required("panelGameOver", &GameMgr::panelGameOver)
        .Required("player", &GameMgr::player)
        .Required("boss", &GameMgr::boss)
        .Required("leftEater", &GameMgr::leftEater)
        .Required("rightEater", &GameMgr::rightEater)
        .Required("food1", &GameMgr::food1)
        .Required("food2", &GameMgr::food2)
        .Required("foodNode", &GameMgr::foodNode)
        .Field("InitSpeed", &GameMgr::InitSpeed)
        .Required("uiProgressLeft", &GameMgr::uiProgressLeft)
        .Required("uiProgressRight", &GameMgr::uiProgressRight)
        .Required("hideOnUserGuid", &GameMgr::hideOnUserGuid)
        .Required("gamingObj", &GameMgr::gamingObj)
        .Field("stopObj", &GameMgr::stopObj)
        .Required("HandGuid", &GameMgr::HandGuid)
        .Field("FoodStubDst", &GameMgr::FoodStubDst)
        .Op("StartGame", &GameMgr::StartGame)
        .Op("Reset", &GameMgr::Reset)
        .Op("ContinueGame", &GameMgr::ContinueGame)
        .Op("OnGameOver", &GameMgr::OnGameOver)
        .Op("ShowGameOver", &GameMgr::ShowGameOver)
        .Op("OnMoveLeft", &GameMgr::OnMoveLeft)
        .Op("OnMoveRight", &GameMgr::OnMoveRight)
        .Op("ShowFood", &GameMgr::ShowFood)
        .Op("UpdateUserGuide", &GameMgr::UpdateUserGuide)
        .Op("UpdateEatFood", &GameMgr::UpdateEatFood)
        .Op("ClearShowingFood", &GameMgr::ClearShowingFood)
        .Op("OnEaterFull", &GameMgr::OnEaterFull)
        .Op("SwapEater", &GameMgr::SwapEater)
        .Op("OnEaterErr", &GameMgr::OnEaterErr)
        .Op("OnBossFull", &GameMgr::OnBossFull)
        .Op("OnUserGuideFinish", &GameMgr::OnUserGuideFinish)
        .Op("Pause", &GameMgr::Pause)
        .Op("Resume", &GameMgr::Resume)
        .Op("EXPEater", &GameMgr::EXPEater)
        .Op("EXPBoss", &GameMgr::EXPBoss)
        .Op("mypause", &GameMgr::mypause)
        .Op("mymenu", &GameMgr::mymenu)
        .Op("Back", &GameMgr::Back);
}

namespace {

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& o : objects)
        if (o) o->SetActive(active);
}

template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

void ShowInterstitial() {
    if (Admanager::instance()) Admanager::instance()->ShowInterstitialAd();
}

}  // namespace

void GameMgr::Start() {
    if (Admanager::instance()) Admanager::instance()->RequestBanner();
    SetAllActive(hideOnUserGuid, false);

    introGuide_ = GetComponent<engine::Animator>();
    // A best score of zero means no point has been recorded yet, so the intro plays; otherwise it
    // is skipped and the objects hidden above are shown again.
    if (DataModel::Instance()._max_Score <= 0) {
        if (introGuide_) introGuide_->SetEnabled(true);
    } else {
        OnUserGuideFinish();
    }

    foodTemplete[FoodType::type1] = food1.get();
    foodTemplete[FoodType::type2] = food2.get();
    eater[PosType::left] = leftEater.get();
    eater[PosType::right] = rightEater.get();

    // These callbacks belong to the animal, not to its side, so SwapEater() need not set them
    // again. They hold a bare this, so the manager must outlive their use.
    for (Eater* e : {leftEater.get(), rightEater.get()}) {
        e->gameMgr = this;
        e->onFull = [this] { OnEaterFull(); };
        e->onEatError = [this] { OnEaterErr(); };
    }
    leftEater->uiProgress = uiProgressLeft;
    rightEater->uiProgress = uiProgressRight;

    // The lane holds a handful of pieces; room up front keeps play free of allocations.
    constexpr size_t kLaneRoom = 64;
    showingFood.reserve(kLaneRoom);
    for (FoodType kind : {FoodType::type1, FoodType::type2}) {
        cacheFood[kind].clear();
        cacheFood[kind].reserve(kLaneRoom);
    }

    player->onMoveLeft = [this] { OnMoveLeft(); };
    player->onMoveRight = [this] { OnMoveRight(); };
    boss->onBossFull = [this] { OnBossFull(); };

    Boss::MAX_SCORE = 3;
    Eater::MAX_SCORE = 23;
    // A piece travels 8.7 units, from -7 to 1.7, and can be thrown only in the 2.15 units between
    // CanMoveMin and CanMoveMax.
    Food::MaxMove = 1.7f;
    Food::startPoistion = glm::vec3(0.0f, -7.0f, 0.0f);
    Food::CanMoveMin = -2.15f;
    Food::CanMoveMax = 0.0f;

    SetActive(panelMain, true);
    SetActive(panelGaming, false);
    SetActive(panelGameOver, false);
    SetAllActive(gamingObj, false);
    SetAllActive(stopObj, true);
    SetActive(boss, false);

    PanelGameOver::FlipAdsShow();
    engine::Debug::Log("Show Ads 1");

    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBGM();
}

void GameMgr::OnUserGuideFinish() {
    if (introGuide_) introGuide_->SetEnabled(false);
    SetAllActive(hideOnUserGuid, true);
}

void GameMgr::StartGame() {
    ShowInterstitial();
    if (pausemenu) pausemenu->SetActive(false);
    // The pause menu stops time with a scale of 0, so a game started after it needs the normal
    // scale back.
    Time::SetTimeScale(1.0f);
    Reset();
    run = true;
    SetActive(panelMain, false);
    SetActive(panelGaming, true);
    SetActive(panelGameOver, false);
    if (introGuide_) introGuide_->SetEnabled(false);
    SetAllActive(gamingObj, true);
    SetAllActive(stopObj, false);
    startTime = Time::unscaledTime();
    if (AudioMgr* audio = AudioMgr::Instance()) audio->ResumeBGM();
}

void GameMgr::Reset() {
    DataModel& record = DataModel::Instance();
    record._curScore = 0;
    if (record._max_Score < 0) {
        record._max_Score = 0;
        record.Saving();
    }
    // Starting with a full gap makes the first moving tick exceed FoodStubDst, so the first piece
    // appears at once instead of after an empty stretch.
    moveLenStub = FoodStubDst;
    leftEater->Reset();
    rightEater->Reset();
    boss->Reset();
    pause = false;
    speed = InitSpeed;
    // A game lost moments ago may still have its panel or the boss's full notice pending.
    CancelInvoke();
    if (HandGuid) HandGuid->SetActive(false);
    SeedRandom();

    // Back() erases the piece from showingFood through BackFood(). Walking down from the end keeps
    // the remaining indexes valid; walking up would skip pieces.
    for (size_t i = showingFood.size(); i-- > 0;) showingFood[i]->Back();
    showingFood.clear();
    OrvoAdsMgr::Instance().CloseIcon();
}

void GameMgr::SeedRandom() {
    // Games started in this run (this Engine's life).
    std::uint32_t& games = engine::Services::ValueOf<GameMgr, std::uint32_t>();
    ++games;
    if (const auto fixed = engine::Random::runSeed()) {
        // A run with a fixed seed repeats whole, while its games still differ from each other.
        std::seed_seq seq{*fixed, games};
        engine::Random::InitState(seq);
        return;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000;
    // Without a fixed seed, the milliseconds within the current second, 0 to 999, start the
    // sequence.
    engine::Random::InitState(static_cast<std::uint32_t>(millis));
}

void GameMgr::FixedUpdate() {
    if (!run) return;
    // The guide runs before the lane moves, so its pause stops the piece in this same tick, still
    // inside the throw window. The same holds for the pause set by an eater that UpdateEatFood()
    // fills.
    if (DataModel::Instance().first()) UpdateUserGuide();
    UpdateEatFood();
    UpdateShowingFood(Time::fixedDeltaTime());

    const double now = Time::unscaledTime();
    // The cast drops the fraction, so 15.9 seconds is not enough and 16.0 is. The raises compound:
    // a speed of 2 becomes 2.2, then 2.42. Unscaled time also counts while the pause menu is open,
    // but a long wait gives just one raise, since startTime moves to now.
    if (static_cast<long long>(now - startTime) >= 16) {
        startTime = now;
        speed *= 1.1f;
    }
}

void GameMgr::UpdateShowingFood(float dt) {
    // Pieces that reached the top in an earlier tick are pooled here, before the pause check, so
    // they go even while the lane is held. They are erased first, and BackFood() then finds no
    // entry and only pools them.
    for (size_t i = showingFood.size(); i-- > 0;) {
        Food* food = showingFood[i];
        if (!food->needRemove) continue;
        showingFood.erase(showingFood.begin() + static_cast<std::ptrdiff_t>(i));
        food->Back();
    }
    if (pause) return;

    const float step = speed * dt;
    // The gap is measured in distance, not time, so pieces stay equally spaced as the game speeds
    // up: a gap of 3 units takes 1.5 seconds at speed 2 and 0.75 at speed 4.
    moveLenStub += step;
    for (size_t i = 0; i < showingFood.size(); ++i) showingFood[i]->UpdateMove(step);

    if (NeedShowNextFood()) {
        moveLenStub = 0.0f;
        ShowFood(GetNextFoodType());
    }
}

bool GameMgr::NeedShowNextFood() const { return !pause && moveLenStub > FoodStubDst; }

void GameMgr::ShowFood(FoodType foodType) {
    std::vector<Food*>& pool = cacheFood[foodType];
    Food* food = nullptr;
    if (!pool.empty()) {
        // The piece that has waited longest is reused first; a new one is made only when this
        // kind's pool is empty.
        food = pool.front();
        pool.erase(pool.begin());
    } else {
        Food* original = foodTemplete[foodType];
        food = engine::Instantiate(*original, foodNode->gameObject());
        food->transform()->localPosition = original->transform()->localPosition;
        food->transform()->localRotation = original->transform()->localRotation;
        food->transform()->localScale = original->transform()->localScale;
    }
    food->gameMgr = this;
    food->onMoveFinish = [this](Food* piece) { OnFoodMoveFinish(piece); };
    food->Show();
    showingFood.push_back(food);
}

// Accepts a piece that is already off the lane list. It does not look for duplicates in the pool,
// so call it once per showing: a piece pooled twice could be handed out twice and stand in the
// lane list as two.
void GameMgr::BackFood(Food* food) {
    auto it = std::find(showingFood.begin(), showingFood.end(), food);
    if (it != showingFood.end()) showingFood.erase(it);
    cacheFood[food->type].push_back(food);
}

void GameMgr::BeEatingFood(Food* food) {
    auto it = std::find(showingFood.begin(), showingFood.end(), food);
    if (it != showingFood.end()) showingFood.erase(it);
}

void GameMgr::OnFoodMoveFinish(Food* food) {
    boss->Eat(food);
    // The piece is only hidden here, because UpdateShowingFood() is still walking the list;
    // needRemove gets it pooled on the next tick.
    food->gameObject()->SetActive(false);
}

// Pieces are appended as they appear and rise by the same step, so the first match is the oldest
// and highest one in the throw window.
Food* GameMgr::GetCanMoveFood() const {
    for (Food* food : showingFood)
        if (food->CanMove()) return food;
    return nullptr;
}

void GameMgr::UpdateEatFood() {
    for (Food* food : showingFood) {
        if (food->pos == PosType::nil) continue;
        const FoodType kind = food->type;
        // A refusal ends the run through OnEaterErr(), so the refused piece, which stays on the
        // lane with its side set, is not judged again on the next tick.
        if (!eater[food->pos]->Eat(food)) {
            if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayMoveErr(kind, -1.0f);
        }
        // At most one piece is handled per tick. Leaving here is also necessary: a successful
        // Eat() erases the piece from showingFood, which invalidates this loop's iterators.
        return;
    }
}

FoodType GameMgr::GetNextFoodType() const {
    if (DataModel::Instance().first()) {
        // The guide starts with one piece for each eater, in a known order.
        if (showingFood.empty()) return FoodType::type1;
        if (showingFood.size() == 1) return FoodType::type2;
    }
    return engine::Random::Range(0, 1000) >= 500 ? FoodType::type2 : FoodType::type1;
}

void GameMgr::UpdateUserGuide() {
    Food* food = GetCanMoveFood();
    if (!food) return;
    const DataModel& record = DataModel::Instance();
    // The hand's side comes from what the left eater eats now, so it stays right after the eaters
    // have swapped.
    needHandLeft = eater.at(PosType::left)->type == food->type;
    if (needHandLeft) {
        if (!record._firstLeft) return;
        HandGuid->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    } else {
        if (!record._firstRight) return;
        HandGuid->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
    HandGuid->SetActive(true);
    // The lane waits for the player. Throw() does not lift this pause; the eater does in
    // AnimalToNomarl(), once the piece has been eaten.
    pause = true;
}

void GameMgr::OnMoveLeft() { Throw(PosType::left); }

void GameMgr::OnMoveRight() { Throw(PosType::right); }

void GameMgr::Throw(PosType side) {
    if (!run) return;
    Food* food = GetCanMoveFood();
    if (!food) return;
    DataModel& record = DataModel::Instance();
    const bool left = side == PosType::left;
    // A reference, so clearing it below changes the record itself.
    bool& guidePending = left ? record._firstLeft : record._firstRight;
    if (guidePending) {
        // While this side's guide is pending, it takes the throw only when the hand points here.
        if (needHandLeft != left) return;
        guidePending = false;
        // Saved at once, so a guide that has been followed does not return in the next session.
        record.Saving();
        HandGuid->SetActive(false);
    } else if (pause) {
        return;
    }
    if (left)
        food->MoveLeft();
    else
        food->MoveRight();
}

void GameMgr::ClearShowingFood() {
    for (size_t i = showingFood.size(); i-- > 0;) showingFood[i]->Back();
    showingFood.clear();
}

void GameMgr::OnEaterFull() {
    // The lane is emptied along with the swap, so no piece lined up for the old sides is left to
    // throw.
    SwapEater();
    ClearShowingFood();
}

void GameMgr::SwapEater() {
    // After this leftEater is again the animal on the left. The map and the bars must be updated
    // before the Sit calls, because those end by drawing each score into uiProgress; with the old
    // bars, each eater would fill the wrong side.
    std::swap(leftEater, rightEater);
    eater[PosType::left] = leftEater.get();
    eater[PosType::right] = rightEater.get();
    leftEater->uiProgress = uiProgressLeft;
    rightEater->uiProgress = uiProgressRight;
    leftEater->SitLeft();
    rightEater->SitRight();
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySwap(-1.0f);
}

void GameMgr::OnEaterErr() {
    engine::Debug::Log("over 1");
    // The second before the panel lets the refusal play out: by default the shake takes 0.8
    // seconds and the blink 1.
    OnGameOver(1.0f);
}

void GameMgr::OnBossFull() {
    // Restored before hiding, so the boss has its normal size when it is next shown.
    boss->transform()->localScale = glm::vec3(1.0f);
    SetActive(boss, false);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBossFull();
    OnGameOver(1.0f);
    engine::Debug::Log("over 2");
}

// Play stops immediately, since both FixedUpdate() and Throw() check run; only the panel waits t
// seconds. Reset() and mymenu() cancel that wait.
void GameMgr::OnGameOver(float t) {
    run = false;
    Invoke(&GameMgr::ShowGameOver, t);
}

void GameMgr::ShowGameOver() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PauseBGM();
    if (panelGameOver) panelGameOver->OnGameOver();
    engine::Debug::Log("over 3");
    SetActive(panelGaming, false);
}

// Picks up the lost game: unlike Reset(), it keeps the score, the eaters' fill and the speed
// reached. The lane is cleared before run is set, so a wrongly thrown piece cannot end the game
// again at once.
void GameMgr::ContinueGame() {
    SetActive(panelGaming, true);
    SetActive(panelGameOver, false);
    ClearShowingFood();
    if (boss->score >= Boss::MAX_SCORE) {
        // A full boss goes back to one below its limit, 2 of 3, so the continued game does not
        // start with it full.
        boss->score = Boss::MAX_SCORE - 1;
        boss->UpdateProgress();
        SetActive(boss, true);
    }
    // The 16 seconds to the next raise start over, so the time spent on the game-over panel does
    // not count.
    startTime = Time::unscaledTime();
    if (AudioMgr* audio = AudioMgr::Instance()) audio->ResumeBGM();
    run = true;
    OrvoAdsMgr::Instance().CloseIcon();
}

void GameMgr::Pause() { pause = true; }

void GameMgr::Resume() { pause = false; }

void GameMgr::EXPEater(FoodType foodType) {
    if (panelGaming) panelGaming->ExpEater(foodType);
}

void GameMgr::EXPBoss() {
    if (panelGaming) panelGaming->ExpBoss();
}

void GameMgr::mypause() {
    ShowInterstitial();
    engine::Debug::Log("da");
    // One call both opens and closes, depending on whether the menu is visible. It works through
    // the time scale and leaves the pause flag alone, so a lane held by the guide or a burst is
    // still held when the menu closes.
    if (pausemenu->activeInHierarchy()) {
        Time::SetTimeScale(1.0f);
        pausemenu->SetActive(false);
    } else {
        Time::SetTimeScale(0.0f);
        pausemenu->SetActive(true);
    }
}

void GameMgr::mymenu() {
    ShowInterstitial();
    // The game-over icon ad belongs to the over view: it does not follow the player home.
    OrvoAdsMgr::Instance().CloseIcon();
    if (pausemenu) pausemenu->SetActive(false);
    if (mymainmenu) mymainmenu->SetActive(true);
    if (mygameplay) mygameplay->SetActive(false);
    // The menu is the screen of no game: nothing of the last one runs, waits or shows under it.
    run = false;
    Time::SetTimeScale(1.0f);
    // After a recent loss ShowGameOver() may still be pending; left alone, it would call up the
    // panel over the menu.
    CancelInvoke();
    boss->StopBurst();
    SetActive(boss, false);
    if (HandGuid) HandGuid->SetActive(false);
    ClearShowingFood();
    SetActive(panelGameOver, false);
    SetAllActive(gamingObj, false);
    SetAllActive(stopObj, true);
    OrvoAdsMgr::Instance().CloseIcon();
}

void GameMgr::Back() {
    // run stays true under the pause menu, so the open menu is tested first. mypause() toggles,
    // which is why the same call closes the menu here and opens it in the run branch.
    if (pausemenu && pausemenu->activeInHierarchy()) {
        engine::Debug::Log("Back: pause menu closed");
        mypause();
    } else if (panelGameOver && panelGameOver->gameObject()->activeInHierarchy()) {
        panelGameOver->Back();
    } else if (run) {
        engine::Debug::Log("Back: pause menu opened");
        mypause();
    } else {
        // On the menu, and in the second between a loss and its panel: the game never
        // quits by surprise.
        engine::Debug::Log("Back: nothing to go back to here");
    }
}
