/*
 * Counts the pieces the boss eats and starts its burst once the count reaches MAX_SCORE. Eat leads
 * to AnimalToEating, which either shows the eating sprite for 0.2 seconds or enables the animator
 * and clears the game manager's run flag. Exp closes the burst: it stops the animator, tells the
 * game manager and, 0.2 seconds later, has onBossFull called through BossFullNotice.
 */
#include "game/Boss.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/AudioMgr.h"
#include "game/GameMgr.h"

int Boss::MAX_SCORE = 0;

ENGINE_REGISTER_COMPONENT(Boss)

void Boss::Describe(engine::TypeBuilder<Boss>& type) {
    type.Field("score", &Boss::score)
        .Required("spriteRenderer", &Boss::spriteRenderer)
        .Field("nomarl", &Boss::nomarl)
        .Field("eating", &Boss::eating)
        .Required("uiProgress", &Boss::uiProgress)
        .Field("gameMgr", &Boss::gameMgr)
        .Op("AnimalToNomarl", &Boss::AnimalToNomarl)
        .Op("Reset", &Boss::Reset)
        .Op("StopBurst", &Boss::StopBurst)
        .Op("UpdateProgress", &Boss::UpdateProgress)
        .Op("Exp", &Boss::Exp)
        .Op("BossFullNotice", &Boss::BossFullNotice)
        .Op("PlayExpAudio", &Boss::PlayExpAudio);
}

void Boss::Awake() { animator_ = GetComponent<engine::Animator>(); }

void Boss::ShowSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (spriteRenderer) spriteRenderer->sprite = sprite;
}

void Boss::Eat(Food* food) { AnimalToEating(food); }

void Boss::AnimalToEating(Food* /*food*/) {
    ++score;
    UpdateProgress();
    // The score has already been raised here: with MAX_SCORE at 3, pieces one and two show the
    // eating sprite and the third starts the burst.
    if (score < MAX_SCORE) {
        ShowSprite(eating);
        Invoke(&Boss::AnimalToNomarl, 0.2f);
    } else {
        if (animator_) animator_->SetEnabled(true);
        if (gameMgr) gameMgr->run = false;
    }
}

void Boss::AnimalToNomarl() { ShowSprite(nomarl); }

void Boss::StopBurst() {
    // Drops a pending AnimalToNomarl or BossFullNotice, so that neither fires into a game begun by
    // Reset.
    CancelInvoke();
    if (animator_) animator_->SetEnabled(false);
    // The burst grows the boss; a burst cut short would leave it grown.
    transform()->localScale = glm::vec3(1.0f);
    ShowSprite(nomarl);
}

void Boss::Reset() {
    StopBurst();
    gameObject()->SetActive(true);
    score = 0;
    UpdateProgress();
    AnimalToNomarl();
}

void Boss::UpdateProgress() {
    // MAX_SCORE is 0 until it is assigned, and the check avoids dividing by it. The casts keep the
    // fraction: 1 of 4 fills 0.25, where whole numbers would give 0.
    if (uiProgress && MAX_SCORE > 0)
        uiProgress->fillAmount = static_cast<float>(score) / static_cast<float>(MAX_SCORE);
}

void Boss::Exp() {
    if (animator_) animator_->SetEnabled(false);
    if (gameMgr) gameMgr->EXPBoss();
    ShowSprite(nomarl);
    Invoke(&Boss::BossFullNotice, 0.2f);
}

void Boss::BossFullNotice() {
    if (onBossFull) onBossFull();
}

void Boss::PlayExpAudio() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayEatExp();
}
