#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

namespace ui {
class Graphic;
}

// Runs the tweens on its frame updates, from a hidden object of the current world that
// survives scene loads. A tween starts counting on the frame after it was made, so the order
// of frame updates does not change its timing.
class TweenDriver final : public Component {
    ENGINE_COMPONENT(TweenDriver)
  public:
    struct Fade {
        Ref<ui::Graphic> target;
        float from = 0.0f;
        float to = 0.0f;
        float seconds = 0.0f;
        float elapsed = 0.0f;
        long long madeOnFrame = 0;
        std::function<void()> onComplete;
    };

    // The driver of the current world, made on first use when `make` is set; null without.
    static TweenDriver* Get(bool make);

    void Add(Fade fade);
    void Clear();
    void Update() override;

  private:
    // Steps one fade; true when it is over (completed or its target gone).
    static bool Step(Fade& fade, float dt);

    std::vector<Fade> fades_;
    std::vector<Fade> added_;  // made during an update, joined after it
    bool updating_ = false;
};

}  // namespace engine
