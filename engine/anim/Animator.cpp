/*
 * Plays one clip at a time on its object: each update moves a playhead, writes the values sampled
 * there to the renderer and transform, then fires the events it passed. Play puts the playhead at
 * the start and shows that pose at once. An event may itself start another state or disable the
 * object, so serial_ changes with each successful Play, and an advance under way stops when it
 * sees a new number.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator)

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Field("clips", &Animator::clips)
        .Field("defaultState", &Animator::defaultState)
        .Op("Play", &Animator::Play);
}

namespace {

glm::vec3 LerpVec(const glm::vec3& a, const glm::vec3& b, float f) { return a + (b - a) * f; }
Color LerpColor(const Color& a, const Color& b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

// currentState returns a reference, so "no state" needs a string that outlives the call.
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

}  // namespace

// The first clip of that name wins. An unknown name leaves the current state running, and naming
// the current one restarts it.
void Animator::Play(const std::string& state) {
    const AnimationClip* found = nullptr;
    for (const auto& c : clips) {
        if (c && c->name == state) {
            found = c.get();
            break;
        }
    }
    if (!found) {
        Debug::LogWarning("Animator on \"" + (gameObject() ? gameObject()->name : std::string()) +
                          "\": no state \"" + state + "\"");
        return;
    }
    // This does not own the clip; its entry in clips must keep it alive while it is current.
    current_ = found;
    time_ = 0.0f;
    nextEvent_ = 0;
    playing_ = true;
    ++serial_;
    playedOnFrame_ = Time::frameCount();
    // Events at time 0 do not fire here but in the first Advance.
    Apply(0.0f);
}

const std::string& Animator::currentState() const { return current_ ? current_->name : EmptyName(); }

bool Animator::isPlaying() const { return playing_; }

// Enabling again starts over. A defaultState that matches no clip only logs a warning; the first
// clip is not tried instead.
void Animator::OnEnable() {
    if (!defaultState.empty())
        Play(defaultState);
    else if (!clips.empty() && clips.front())
        Play(clips.front()->name);
}

void Animator::Update() {
    // A state played during this frame starts counting on the next one, whether the caller's
    // update ran before this one or after it.
    if (playedOnFrame_ != Time::frameCount()) Advance(Time::deltaTime());
}

// For a looping clip of length 0.5 at 0.4, a dt of 0.7 gives t = 1.1: two laps fire their events,
// if the cap allows, and the playhead lands at 0.1.
void Animator::Advance(float dt) {
    if (!playing_ || !current_) return;
    const AnimationClip& clip = *current_;
    const unsigned serial = serial_;
    float t = time_ + dt;
    if (clip.loop && clip.length > 0.0f && t >= clip.length) {
        // Every lap passed in this step fires its remaining events before the playhead wraps;
        // a clip far shorter than a step fires a bounded number of laps, not one per wrap.
        const double laps = std::min(std::floor(double(t) / clip.length), double(kMaxLapsPerStep));
        for (int lap = 0; lap < laps; ++lap) {
            if (!FireEvents(clip.length, serial)) return;
            nextEvent_ = 0;
        }
        t = std::fmod(t, clip.length);
    } else if (t >= clip.length) {
        t = clip.length;
        // Cleared before the last events fire, so a Play called by one of them stays in effect.
        playing_ = false;
    }
    // The playhead and pose are set before the events, so receivers see the object as it is at t,
    // and a state they start is not overwritten.
    time_ = t;
    Apply(t);
    FireEvents(t, serial);
}

bool Animator::FireEvents(float t, unsigned serial) {
    const auto& events = current_->events;
    while (nextEvent_ < events.size() && events[nextEvent_].time <= t) {
        // The index moves on before the call, because Play resets it to 0; a later increment would
        // skip the new state's first event.
        const AnimationEvent& e = events[nextEvent_++];
        Fire(e);
        if (serial_ != serial || !isActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::Fire(const AnimationEvent& e) {
    GameObject* object = gameObject();
    if (!object) return;
    // Returning right after the call also ends the walk over a list the call may have changed.
    for (const auto& c : object->components()) {
        if (const Operation* op = c->Type().FindOperation(e.function)) {
            Component& receiver = *c;  // the call may add components to the object
            op->call(receiver, e.arg);
            return;
        }
    }
    Debug::LogWarning("Animator on \"" + object->name + "\": no component has \"" + e.function +
                      "\" for the event of \"" + current_->name + "\"");
}

// An empty track leaves its value alone, so other code can drive what the clip does not animate.
void Animator::Apply(float t) {
    const AnimationClip& clip = *current_;
    Transform* tf = transform();
    if (!clip.sprites.empty()) {
        const std::shared_ptr<Sprite>& frame = clip.sprites.Step(t);
        if (auto* renderer = GetComponent<SpriteRenderer>()) {
            if (renderer->sprite != frame) renderer->sprite = frame;
        } else if (auto* image = GetComponent<ui::Image>()) {
            if (image->sprite != frame) image->sprite = frame;
        }
    }
    if (!clip.colors.empty()) {
        const Color color = clip.colors.Linear(t, LerpColor);
        if (auto* renderer = GetComponent<SpriteRenderer>())
            renderer->color = color;
        else if (auto* graphic = GetComponent<ui::Graphic>())
            graphic->color = color;
    }
    if (!tf) return;
    if (!clip.positions.empty()) {
        const glm::vec3 p = clip.positions.Linear(t, LerpVec);
        // On a rect the z is dropped: (10, 20, 5) sets the anchored position to (10, 20).
        if (tf->hasRect)
            tf->rect.anchoredPosition = glm::vec2(p);
        else
            tf->localPosition = p;
    }
    // Angles are blended as plain numbers: halfway from 350 to 10 is 180, not 0.
    if (!clip.rotations.empty()) tf->SetLocalEulerAngles(clip.rotations.Linear(t, LerpVec));
    if (!clip.scales.empty()) tf->localScale = clip.scales.Linear(t, LerpVec);
}

}  // namespace engine
