#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Scheduler.h"

namespace engine {

class Component;
class GameObject;

// A part of the engine that takes part in some steps of the Engine's frame (see
// Engine::kFrameSteps): feeding input, routing it to the UI, drawing, showing the frame.
// Within one step modules run in the order they were added. Modules are owned by the Engine.
class WorldModule {
  public:
    virtual ~WorldModule() = default;
    virtual void ReadInput() {}       // input step: feed input (window events, scripts, a bot)
    virtual void HandleUiEvents() {}  // UI event step, after LateUpdate
    virtual void Render() {}          // render step: draw the frame
    virtual void Present() {}         // render step, after every module drew: show it
    // The world became suspended (true) or free again (false); see World::Suspend.
    virtual void OnSuspendChanged(bool /*suspended*/) {}
};

// Why the game is held: a platform overlay (a full-screen ad) covers it, and objects marked
// to run while suspended go on; or the app is in the background, and nothing runs at all.
enum class SuspendKind { Overlay, Background };

// Owns every live scene object: the hierarchy, the life cycle, the destroy queue, lookups,
// and the scheduler of delayed calls and routines. The Engine walks the frame's steps (see
// Engine::kFrameSteps) and calls the world's part of each: the clocks, fixed ticks, Update,
// the scheduler's passes, LateUpdate, destroys.
// Suspension, as a phone app in the background: while any holder holds the world, the game
// takes no steps. No fixed ticks, frame updates, delayed calls or routines of either clock;
// time and unscaledTime stand still (only realtimeSinceStartup goes on), so resuming does not
// catch up the held time. Focus lost is sent to every active component when the first holder
// takes hold, focus gained when the last lets go; modules hear OnSuspendChanged in between
// (the audio pauses its channels). Under an overlay hold, components of objects marked to run
// while suspended still get Start, Update and LateUpdate and read Time::realDeltaTime; their
// delayed calls and routines wait with the game's. Modules, drawing, destroys and scene loads
// go on in every frame. Holds and releases take effect where a frame begins, after the
// modules have read input: one asked for during a frame starts with the next.
// One world is current at a time; GameObject::Create and the static helpers use it.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // The world's parts of a frame that lasted realDeltaTime seconds of wall time, in the
    // order the Engine calls them. StartFrame advances the run time (before input is read);
    // TakeGameTime lets holds asked for since take effect and advances the game clocks.
    void StartFrame(float realDeltaTime);
    void TakeGameTime();
    void RunFixedTicks();
    void RunUpdates();
    void RunScheduled();
    void RunLateUpdates();
    void RunEndOfFrame();
    void FlushDestroys();

    // Told of every change of suspension (the Engine passes it on to its modules).
    void SetSuspendListener(std::function<void(bool)> listener) { suspendListener_ = std::move(listener); }

    // Takes a detached object tree into the world as a root of the given scene and runs its
    // life cycle (Awake/OnEnable now if active, Start before the next frame update).
    GameObject* AddRoot(std::unique_ptr<GameObject> root, int sceneHandle = 0);
    // Takes a whole scene in: every root is in the world before the first Awake runs.
    void AddRoots(std::vector<std::unique_ptr<GameObject>> roots, int sceneHandle);
    // Moves a detached object tree under parent (which is in this world).
    GameObject* AddChild(std::unique_ptr<GameObject> child, GameObject* parent);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Grows whenever objects enter the world (a scene, a copy, a new object): passes that keep
    // their own state per object can tell that there may be objects they have not yet seen.
    std::uint64_t objectsAdded() const { return objectsAdded_; }

    // Marks an object (and its children) or a component for destruction at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys, now and with the usual callbacks, every root of the given scene (or, with
    // keepSurvivors, every root not marked to survive scene loads).
    void DestroyRootsNow(bool keepSurvivors);

    // Lookups across everything loaded.
    GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

    // Delayed self-calls and routines of this world's components, and the clock they read.
    Scheduler& scheduler() { return scheduler_; }
    const Scheduler& scheduler() const { return scheduler_; }
    static Scheduler::Clock clock();

    // Sends focus gained/lost to every active component.
    void BroadcastFocus(bool hasFocus);

    // Holds the world on behalf of holder (counted per holder: holding twice is holding once,
    // with the latest kind) until Resume(holder).
    void Suspend(const void* holder, SuspendKind kind = SuspendKind::Overlay);
    void Resume(const void* holder);
    // Some holder holds the world (from the next frame on, if it took hold during this one).
    bool suspended() const { return !holders_.empty(); }
    // Whether the object's components run in the current frame (and may take input).
    bool RunsNow(const GameObject& object) const;

    // Life-cycle plumbing used by GameObject and Component.
    void OnActiveChanged(GameObject* object);
    void OnComponentAdded(Component* component);
    void OnEnabledChanged(Component* component);
    void Reparent(GameObject* object, GameObject* newParent);

  private:
    enum class Suspension { None, Overlay, Background };
    struct Holder {
        const void* holder;
        SuspendKind kind;
    };

    void ApplySuspension();
    bool held() const { return suspension_ != Suspension::None; }
    bool Runs(const Component* c) const;
    void Register(GameObject* object);
    // Lists a component in components_, and in the per-hook lists its type needs.
    void Track(Component* c);
    void Activate(GameObject* object);
    void Deactivate(GameObject* object);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void RunPendingStarts();
    // The game's steps run in this frame: not at all in the background, only for objects
    // marked to run while an overlay holds the world.
    bool FrameRuns() const { return suspension_ != Suspension::Background; }
    // Destroys whole trees with their callbacks; the world's lists are cleaned once for all.
    void DestroyTreesNow(const std::vector<GameObject*>& trees);
    void RunDestroyCallbacks(GameObject* object);
    static void MarkTree(GameObject* object);
    void DropDestroyedComponents();
    std::unique_ptr<GameObject> Detach(GameObject* object);

    template <class T>
    static void Collect(const GameObject& o, std::vector<T*>& out, bool includeInactive);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;
    // The components whose type has a FixedUpdate, Update or LateUpdate of its own, in the
    // order of components_: the others would only be called to do nothing.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    Scheduler scheduler_;
    std::function<void(bool)> suspendListener_;
    std::vector<Holder> holders_;
    std::vector<Component*> heldStarts_;  // Starts that wait for the end of a suspension
    Suspension suspension_ = Suspension::None;
    double heldSince_ = 0.0;  // run time at which the current hold began
    double fixedAccumulator_ = 0.0;
    std::uint64_t objectsAdded_ = 0;
    World* previous_ = nullptr;
};

// Destroys at the end of the frame, in the current world.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
void World::Collect(const GameObject& o, std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : o.children()) Collect<T>(*child, out, includeInactive);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& r : roots_)
        if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& r : roots_) Collect<T>(*r, out, includeInactive);
}

}  // namespace engine
