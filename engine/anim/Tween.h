#pragma once
#include <functional>

namespace engine {

namespace ui {
class Graphic;
}

// Small tweens run by the engine in scaled time.
class Tween {
public:
    // Fades the graphic's alpha to `to` over `seconds`, then calls onComplete once. A graphic
    // destroyed meanwhile ends the tween without the call.
    static void FadeAlpha(ui::Graphic* graphic, float to, float seconds, std::function<void()> onComplete = {});
    static void KillAll();
};

}  // namespace engine
