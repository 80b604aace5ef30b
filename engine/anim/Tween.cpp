/*
 * Hands fade requests to the current world's TweenDriver, which steps them; no state is kept here.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenDriver.h"
#include "engine/core/Debug.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Tween::FadeAlpha(ui::Graphic* graphic, float to, float seconds, std::function<void()> onComplete) {
    if (!graphic) {
        Debug::LogWarning("Tween::FadeAlpha: no graphic to fade");
        return;
    }
    TweenDriver* driver = TweenDriver::Get(true);
    if (!driver) {
        Debug::LogError("Tween::FadeAlpha: no world runs, nothing fades");
        return;
    }
    TweenDriver::Fade fade;
    fade.target = graphic;
    // Read once, so the driver's steps overwrite alpha changes made during the fade.
    fade.from = graphic->color.a;
    fade.to = to;
    fade.seconds = seconds;
    fade.onComplete = std::move(onComplete);
    driver->Add(std::move(fade));
}

void Tween::KillAll() {
    // Passing false avoids creating a driver merely to empty it.
    if (TweenDriver* driver = TweenDriver::Get(false)) driver->Clear();
}

}  // namespace engine
