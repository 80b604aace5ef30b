#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"

class Eater;
class Food;
namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

// What a player sees of one eater's meals, drawn beside the rules without changing them: the
// thrown piece flying into the mouth, a "+1" rising for each point, and a refusal (the eater
// shakes its head while the refused piece blinks). Runs in scaled time.
class EatFeedback : public engine::Component {
    ENGINE_COMPONENT(EatFeedback)
  public:
    engine::Ref<Eater> eater;
    engine::Ref<engine::SpriteRenderer> flyer;  // stands in for the eaten piece during its flight
    engine::Ref<engine::TextMesh> plusOne;
    // From the eater's position to its mouth and to where "+1" rises from; x points
    // towards the lane.
    glm::vec3 mouth{0.15f, -0.3f, 0.0f};
    glm::vec3 plusAt{0.3f, 0.9f, -0.5f};
    float flightTime = 0.15f;
    float riseTime = 0.7f;
    float riseHeight = 0.8f;
    float shakeTime = 0.8f;
    float shakeWidth = 0.09f;
    float blinkTime = 1.0f;

    void Update() override;

    void Fly(const Food& food);
    void PlusOne();
    void Refuse(Food& food);

  private:
    glm::vec3 FromEater(const glm::vec3& offset) const;
    void UpdateFlight(float dt);
    void UpdatePlusOne(float dt);
    void UpdateShake(float dt);
    void UpdateBlink(float dt);

    float flightLeft_ = 0.0f;
    glm::vec3 flightFrom_{0.0f};
    float flightScale_ = 1.0f;
    float riseLeft_ = 0.0f;
    glm::vec3 riseFrom_{0.0f};
    float shakeLeft_ = 0.0f;
    float shakeOffset_ = 0.0f;  // added to the eater's x now; taken back before the next one
    float blinkLeft_ = 0.0f;
    engine::Ref<Food> blinking_;
};
