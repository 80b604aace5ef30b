/*
 * Turns meal events into short timed effects: Fly(), PlusOne() and Refuse() store a start state
 * and a countdown, and Update() runs the countdowns each frame until they end. The flight, the
 * rise and the shake each have their own timer, so they can overlap. Without an eater nothing
 * runs, because the effects are placed from its position or move it.
 */
#include "game/EatFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/Eater.h"
#include "game/Food.h"

ENGINE_REGISTER_COMPONENT(EatFeedback)

void EatFeedback::Describe(engine::TypeBuilder<EatFeedback>& type) {
    type.Field("eater", &EatFeedback::eater)
        .Field("flyer", &EatFeedback::flyer)
        .Field("plusOne", &EatFeedback::plusOne)
        .Field("mouth", &EatFeedback::mouth)
        .Field("plusAt", &EatFeedback::plusAt)
        .Field("flightTime", &EatFeedback::flightTime)
        .Field("riseTime", &EatFeedback::riseTime)
        .Field("riseHeight", &EatFeedback::riseHeight)
        .Field("shakeTime", &EatFeedback::shakeTime)
        .Field("shakeWidth", &EatFeedback::shakeWidth)
        .Field("blinkTime", &EatFeedback::blinkTime)
        .Op("PlusOne", &EatFeedback::PlusOne);
}

namespace {

template <class T>
void Show(const engine::Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

}  // namespace

// Mirrors the x offset so that it points to the lane at x = 0 from either side. With the default
// mouth offset of 0.15, an eater at x = 1 gets 0.85 and one at x = -1 gets -0.85.
glm::vec3 EatFeedback::FromEater(const glm::vec3& offset) const {
    const glm::vec3 at = eater->transform()->position();
    const float towardsLane = at.x > 0.0f ? -1.0f : 1.0f;
    return at + glm::vec3(offset.x * towardsLane, offset.y, offset.z);
}

void EatFeedback::Fly(const Food& food) {
    // UpdateFlight() divides by flightTime, so a zero or negative duration skips the effect here.
    if (!flyer || !eater || flightTime <= 0.0f) return;
    if (const auto* look = food.GetComponent<engine::SpriteRenderer>()) flyer->sprite = look->sprite;
    flightFrom_ = food.transform()->position();
    flightScale_ = food.transform()->localScale.x;
    flightLeft_ = flightTime;
    Show(flyer, true);
    // A zero step places the flyer at once, so it is not seen where the last flight ended.
    UpdateFlight(0.0f);
}

void EatFeedback::PlusOne() {
    if (!plusOne || !eater || riseTime <= 0.0f) return;
    riseFrom_ = FromEater(plusAt);
    riseLeft_ = riseTime;
    Show(plusOne, true);
    UpdatePlusOne(0.0f);
}

// Leaves shakeOffset_ alone: if a shake is still running, the next UpdateShake() takes the old
// offset back.
void EatFeedback::Refuse(Food& food) {
    shakeLeft_ = shakeTime;
    blinkLeft_ = blinkTime;
    blinking_ = &food;
}

void EatFeedback::Update() {
    if (!eater) return;
    const float dt = engine::Time::deltaTime();
    UpdateFlight(dt);
    UpdatePlusOne(dt);
    UpdateShake(dt);
    UpdateBlink(dt);
}

void EatFeedback::UpdateFlight(float dt) {
    if (flightLeft_ <= 0.0f || !flyer) return;
    flightLeft_ -= dt;
    if (flightLeft_ <= 0.0f) {
        Show(flyer, false);
        return;
    }
    // Eases in: the piece is snapped up rather than floated over.
    const float t = 1.0f - flightLeft_ / flightTime;
    // Halfway through the time, t = 0.5 gives k = 0.25: a quarter of the way, at 0.85 of the
    // starting scale. The mouth is looked up anew each frame, so the flight follows an eater that
    // moves.
    const float k = t * t;
    flyer->transform()->SetPosition(glm::mix(flightFrom_, FromEater(mouth), k));
    flyer->transform()->localScale = glm::vec3(flightScale_ * (1.0f - 0.6f * k));
}

void EatFeedback::UpdatePlusOne(float dt) {
    if (riseLeft_ <= 0.0f || !plusOne) return;
    riseLeft_ -= dt;
    if (riseLeft_ <= 0.0f) {
        Show(plusOne, false);
        return;
    }
    const float t = 1.0f - riseLeft_ / riseTime;
    plusOne->transform()->SetPosition(riseFrom_ + glm::vec3(0.0f, riseHeight * t, 0.0f));
    // Fully there for the first half, then fading out.
    plusOne->color.a = std::clamp(2.0f - 2.0f * t, 0.0f, 1.0f);
}

void EatFeedback::UpdateShake(float dt) {
    if (shakeLeft_ <= 0.0f && shakeOffset_ == 0.0f) return;
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
    // A head shake: a few swings that die down. Only the offset is added and taken back, so
    // a seat change meanwhile keeps its new place.
    const float elapsed = shakeTime - shakeLeft_;
    // With the defaults, 0.05 s in, the sine is at its peak and 0.75 / 0.8 of the width is left,
    // about 0.084. At the end the offset is exactly zero, which puts the eater back.
    const float next = shakeLeft_ > 0.0f ? shakeWidth * (shakeLeft_ / shakeTime) *
                                               std::sin(elapsed * 2.0f * 3.14159265f * 5.0f)
                                         : 0.0f;
    engine::Transform* t = eater->transform();
    t->SetPosition(t->position() + glm::vec3(next - shakeOffset_, 0.0f, 0.0f));
    shakeOffset_ = next;
}

void EatFeedback::UpdateBlink(float dt) {
    if (!blinking_) return;
    auto* look = blinking_->GetComponent<engine::SpriteRenderer>();
    blinkLeft_ -= dt;
    // A piece that is put away early also ends the blink, and its sprite is switched back on so
    // that it is visible when the pool hands it out again.
    if (blinkLeft_ <= 0.0f || !blinking_->gameObject()->activeSelf()) {
        if (look) look->SetEnabled(true);
        blinking_ = nullptr;
        return;
    }
    // Five blinks a second.
    const float elapsed = blinkTime - blinkLeft_;
    if (look) look->SetEnabled(std::fmod(elapsed, 0.2f) < 0.12f);
}
