/*
 * Keeps the running fades of the current world and steps them once per Update, writing the
 * interpolated alpha straight into each target. Finished fades leave the list before their
 * callback runs, and fades added during the loop wait in a second list until it ends.
 */
#include "engine/anim/TweenDriver.h"

#include <algorithm>

#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TweenDriver)

void TweenDriver::Describe(TypeBuilder<TweenDriver>&) {}

namespace {
struct DriverSlot {
    Ref<TweenDriver> driver;
};
Ref<TweenDriver>& Driver() { return Services::Current().Get<DriverSlot>().driver; }
}  // namespace

TweenDriver* TweenDriver::Get(bool make) {
    // The remembered driver counts only while it is alive and belongs to the current world;
    // otherwise a new one may replace it.
    if (TweenDriver* d = Driver().get(); d && d->gameObject() && d->gameObject()->world() == World::Current())
        return d;
    if (!make || !World::Current()) return nullptr;
    GameObject* holder = GameObject::Create("TweenDriver");
    holder->DontDestroyOnLoad();
    TweenDriver* d = holder->AddComponent<TweenDriver>();
    Driver() = d;
    return d;
}

void TweenDriver::Add(Fade fade) {
    fade.madeOnFrame = Time::frameCount();
    (updating_ ? added_ : fades_).push_back(std::move(fade));
}

void TweenDriver::Clear() {
    fades_.clear();
    added_.clear();
}

void TweenDriver::Update() {
    const float dt = Time::deltaTime();
    const long long frame = Time::frameCount();
    updating_ = true;
    // Callbacks may add fades or clear them all: walk by index and re-check the size.
    for (size_t i = 0; i < fades_.size(); ++i) {
        Fade& f = fades_[i];
        if (f.madeOnFrame == frame || !Step(f, dt)) continue;
        // Moved out first, because erasing destroys f and the callback may itself clear the list.
        std::function<void()> done = f.target ? std::move(f.onComplete) : nullptr;
        // Stepping back makes the loop visit the fade that slid into this slot; at index 0 the
        // unsigned wrap is undone by ++i.
        fades_.erase(fades_.begin() + static_cast<std::ptrdiff_t>(i--));
        if (done) done();
    }
    updating_ = false;
    for (Fade& f : added_) fades_.push_back(std::move(f));
    added_.clear();
}

bool TweenDriver::Step(Fade& f, float dt) {
    ui::Graphic* g = f.target.get();
    if (!g) return true;
    f.elapsed += dt;
    // With seconds 2 and elapsed 0.5, k is 0.25, so a fade from 1 to 0 stands at 0.75. A duration
    // of zero or less completes on its first step.
    const float k = f.seconds > 0.0f ? std::min(f.elapsed / f.seconds, 1.0f) : 1.0f;
    g->color.a = f.from + (f.to - f.from) * k;
    return k >= 1.0f;
}

}  // namespace engine
