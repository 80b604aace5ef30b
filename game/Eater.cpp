/*
 * Counts the matching pieces an eater has taken and drives its animation, bar and points. Eat()
 * either refuses a piece or passes it to AnimalToEating(), which counts it at once and leaves the
 * point to a delayed AnimalToNomarl(). The piece that reaches MAX_SCORE pauses the lane and plays
 * EXP instead; OnExp() then leads to AnimalToNomarl(), which calls onFull and lifts the pause.
 */
#include "game/Eater.h"

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/AudioMgr.h"
#include "game/DataModel.h"
#include "game/EatFeedback.h"
#include "game/Food.h"
#include "game/GameMgr.h"

// Until this is assigned a positive value, IsFull() holds even at score 0.
int Eater::MAX_SCORE = 0;

ENGINE_REGISTER_COMPONENT(Eater)

void Eater::Describe(engine::TypeBuilder<Eater>& type) {
    type.Field("LeftPosition", &Eater::LeftPosition)
        .Field("RightPosition", &Eater::RightPosition)
        .Field("type", &Eater::type)
        .Field("score", &Eater::score)
        .Field("eatingTime", &Eater::eatingTime)
        .Field("uiProgress", &Eater::uiProgress)
        .Field("progressSprite", &Eater::progressSprite)
        .Field("gameMgr", &Eater::gameMgr)
        .Field("feedback", &Eater::feedback)
        .Op("Reset", &Eater::Reset)
        .Op("AnimalToNomarl", &Eater::AnimalToNomarl)
        .Op("OnExp", &Eater::OnExp)
        .Op("PlayExpAudio", &Eater::PlayExpAudio)
        .Op("UpdateProgress", &Eater::UpdateProgress)
        .Op("SitLeft", &Eater::SitLeft)
        .Op("SitRight", &Eater::SitRight)
        .Op("Swap", &Eater::Swap);
}

void Eater::Awake() { animator_ = GetComponent<engine::Animator>(); }

void Eater::PlayState(const char* state) {
    // State names are short enough to stay in the string's own buffer: no allocation.
    if (animator_) animator_->Play(state);
}

void Eater::Reset() {
    score = 0;
    UpdateProgress();
    PlayState("N1");
}

bool Eater::CanEat(const Food* food) const { return food->type == type; }

bool Eater::Eat(Food* food) {
    if (CanEat(food)) {
        AnimalToEating(food);
        return true;
    }
    if (feedback) feedback->Refuse(*food);
    if (onEatError) onEatError();
    return false;
}

void Eater::AnimalToEating(Food* food) {
    static const char* const kStages[] = {"E1", "E2", "E3", "E4", "E5"};
    const FoodType kind = food->type;
    // The effect copies the sprite, place and size while the piece is still on the lane; Back()
    // then hides and pools it.
    if (feedback) feedback->Fly(*food);
    food->Back();
    ++score;
    UpdateProgress();
    if (score < MAX_SCORE) {
        // Each four pieces move the eater one stage on: scores 1 to 3 give E1, 4 gives E2, 16 to
        // 19 give E5. From 20 the stage is held at 5, since 22 / 4 + 1 = 6 would run past the
        // array.
        const int stage = score < 20 ? score / 4 + 1 : 5;
        PlayState(kStages[stage - 1]);
        Invoke(&Eater::AnimalToNomarl, eatingTime);
    } else {
        if (gameMgr) gameMgr->pause = true;
        PlayState("EXP");
    }
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayEat(kind, -1.0f);
}

void Eater::AnimalToNomarl() {
    if (score < MAX_SCORE) {
        DataModel& record = DataModel::Instance();
        record._curScore += 1;
        // The record is written to the store only when the best score is beaten, not for each
        // point.
        if (record._curScore > record._max_Score) {
            record._max_Score = record._curScore;
            record.Saving();
        }
        if (feedback) feedback->PlusOne();
    } else {
        // The score is still full during this call, which is how Sit() knows which of the two
        // eaters to empty.
        if (onFull) onFull();
        score = 0;
        UpdateProgress();
    }
    if (gameMgr) gameMgr->pause = false;
}

void Eater::OnExp() {
    PlayState("N1");
    if (gameMgr) gameMgr->EXPEater(type);
    Invoke(&Eater::AnimalToNomarl, 0.2f);
}

void Eater::PlayExpAudio() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayEatExp();
}

void Eater::UpdateProgress() {
    if (!uiProgress) return;
    if (progressSprite) uiProgress->sprite = progressSprite;
    if (MAX_SCORE > 0) uiProgress->fillAmount = static_cast<float>(score) / static_cast<float>(MAX_SCORE);
}

void Eater::SitLeft() { Sit(LeftPosition); }

void Eater::SitRight() { Sit(RightPosition); }

void Eater::Sit(const glm::vec3& position) {
    // Only the eater that burst starts over; the other takes its count along to the new side.
    if (IsFull()) score = 0;
    transform()->SetPosition(position);
    Swap();
}

void Eater::Swap() {
    const float y = transform()->localEulerAngles().y;
    transform()->SetLocalEulerAngles({0.0f, y + 180.0f, 0.0f});
    UpdateProgress();
}
