#pragma once
#include <functional>

namespace engine {

namespace ui {
class Graphic;
}

// Small tweens run by the engine in scaled time (by a hidden "TweenDriver" object of the
// current world that survives scene loads). A tween starts on the frame after it is made.
class Tween {
  public:
    // Fades the graphic's alpha from its value now to `to` over `seconds` (only the alpha:
    // colour set meanwhile keeps its red, green and blue), then calls onComplete once. A
    // graphic destroyed meanwhile ends the tween without the call.
    static void FadeAlpha(ui::Graphic* graphic, float to, float seconds,
                          std::function<void()> onComplete = {});
    // Ends every running tween without its call.
    static void KillAll();
};

}  // namespace engine
