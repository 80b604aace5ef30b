/*
 * Owns the object trees through the roots and keeps flat lists of raw component pointers beside
 * them, so the frame's passes need not walk the hierarchy. Changes of active state drive Awake,
 * OnEnable and OnDisable at once, while Start is queued and destruction waits for FlushDestroys.
 * StartFrame and then TakeGameTime must run before the other steps, because they set the clocks
 * and decide whether this frame is held. Callbacks may add, disable or destroy things in the
 * middle of a pass, so loops go by index and test the state flags again.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/TypeInfo.h"

namespace engine {
namespace {
World*& CurrentWorld() { return Services::CurrentOf<World>(); }
}  // namespace

// The world that was current is saved before its slot is overwritten, so worlds can nest and the
// destructor can hand the slot back.
World::World() : previous_(CurrentWorld()) {
    CurrentWorld() = this;
    Time::Reset();
    components_.reserve(1024);
    pendingStart_.reserve(256);
    heldStarts_.reserve(256);
}

World::~World() {
    // Tear down with the usual callbacks, children before nothing else can reach them.
    DestroyRootsNow(false);
    // Restored only after the teardown, so callbacks run above still find this world as current if
    // it was. A world that is not the current one leaves the slot alone.
    if (CurrentWorld() == this) CurrentWorld() = previous_;
}

World* World::Current() { return CurrentWorld(); }

Scheduler::Clock World::clock() { return {Time::S().time, Time::S().unscaledTime, Time::S().frameCount}; }

// ---- hierarchy -------------------------------------------------------------------------

void World::Register(GameObject* object) {
    // Works down from parent to child, so a parent's components come before its children's in
    // every list. The caller must have set this object's sceneHandle_ already, since the whole
    // subtree copies it.
    object->world_ = this;
    ++objectsAdded_;
    for (auto& c : object->components_) Track(c.get());
    for (auto& child : object->children_) {
        child->sceneHandle_ = object->sceneHandle_;
        Register(child.get());
    }
}

void World::Track(Component* c) {
    components_.push_back(c);
    const TypeInfo& type = c->Type();
    if (type.hasFixedUpdate) fixedUpdaters_.push_back(c);
    if (type.hasUpdate) updaters_.push_back(c);
    if (type.hasLateUpdate) lateUpdaters_.push_back(c);
}

GameObject* World::AddRoot(std::unique_ptr<GameObject> root, int sceneHandle) {
    GameObject* raw = root.get();
    raw->parent_ = nullptr;
    raw->sceneHandle_ = sceneHandle;
    roots_.push_back(std::move(root));
    // The whole tree is registered before anything wakes, so an Awake can already reach each
    // object of it through the world.
    Register(raw);
    if (raw->activeSelf_) Activate(raw);
    return raw;
}

void World::AddRoots(std::vector<std::unique_ptr<GameObject>> roots, int sceneHandle) {
    std::vector<GameObject*> added;
    for (auto& root : roots) {
        GameObject* raw = root.get();
        raw->parent_ = nullptr;
        raw->sceneHandle_ = sceneHandle;
        roots_.push_back(std::move(root));
        Register(raw);
        added.push_back(raw);
    }
    // An Awake of an earlier root may have activated or destroyed a later one, so the state is
    // read again here instead of being remembered from the first loop.
    for (GameObject* raw : added)
        if (raw->activeSelf_ && !raw->activeInHierarchy_ && !raw->destroyPending_) Activate(raw);
}

GameObject* World::AddChild(std::unique_ptr<GameObject> child, GameObject* parent) {
    GameObject* raw = child.get();
    raw->parent_ = parent;
    raw->sceneHandle_ = parent->sceneHandle_;
    parent->children_.push_back(std::move(child));
    Register(raw);
    // Under an inactive parent the child stays asleep; Activate reaches it when the parent becomes
    // active.
    if (raw->activeSelf_ && parent->activeInHierarchy_) Activate(raw);
    return raw;
}

std::unique_ptr<GameObject> World::Detach(GameObject* object) {
    auto& siblings = object->parent_ ? object->parent_->children_ : roots_;
    // From the back: teardown goes last to first, so each lookup is short.
    auto it = std::find_if(siblings.rbegin(), siblings.rend(), [&](auto& p) { return p.get() == object; });
    if (it == siblings.rend()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    // A reverse iterator's base() lies one element further on, so it is advanced first. With three
    // siblings and a match at index 2, it.base() is the end, while next(it).base() is index 2, the
    // element to erase.
    siblings.erase(std::next(it).base());
    return owned;
}

// Moves ownership from one list to the other without registering again, as the components are
// already tracked. An object found in neither its parent's children nor the roots is left as it
// was.
void World::Reparent(GameObject* object, GameObject* newParent) {
    std::unique_ptr<GameObject> owned = Detach(object);
    if (!owned) return;
    const bool wasActive = object->activeInHierarchy_;
    object->parent_ = newParent;
    if (newParent) {
        object->sceneHandle_ = newParent->sceneHandle_;
        newParent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    // Callbacks run only if the effective state changes: a move between two active parents
    // triggers neither OnEnable nor OnDisable.
    const bool nowActive = object->activeSelf_ && (!newParent || newParent->activeInHierarchy_);
    if (wasActive && !nowActive) Deactivate(object);
    if (!wasActive && nowActive) Activate(object);
}

// ---- life cycle ------------------------------------------------------------------------

void World::EnableComponent(Component* c) {
    if (c->enabledCalled_ || c->destroyPending_) return;
    // Set before the callback, so that a nested call from within OnEnable returns early. The flag
    // also pairs the callbacks: OnDisable runs only after an OnEnable.
    c->enabledCalled_ = true;
    c->OnEnable();
    // A component switched off and on again before its Start is queued twice; RunPendingStarts
    // skips the second entry because started_ is set by then.
    if (!c->started_) pendingStart_.push_back(c);
}

void World::DisableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->OnDisable();
}

// Runs an object's components before its children. The flag is set first, so a component added by
// an Awake here is woken at once by OnComponentAdded, and the loop then passes over it without
// repeating a callback. If a callback deactivates the object, both loops stop at their next test.
void World::Activate(GameObject* object) {
    object->activeInHierarchy_ = true;
    for (size_t i = 0; i < object->components_.size() && object->activeInHierarchy_; ++i) {
        Component* c = object->components_[i].get();
        if (c->destroyPending_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && object->activeInHierarchy_) EnableComponent(c);
    }
    for (size_t i = 0; i < object->children_.size() && object->activeInHierarchy_; ++i) {
        GameObject* child = object->children_[i].get();
        if (child->activeSelf_ && !child->activeInHierarchy_) Activate(child);
    }
}

// The flag is cleared before any callback, which also ends an Activate of the same object still in
// progress further up the stack. Routines are stopped here, whereas switching off a single
// component through OnEnabledChanged leaves them running.
void World::Deactivate(GameObject* object) {
    object->activeInHierarchy_ = false;
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        DisableComponent(c);
        scheduler_.StopRoutines(c);
    }
    for (size_t i = 0; i < object->children_.size(); ++i) {
        GameObject* child = object->children_[i].get();
        if (child->activeInHierarchy_) Deactivate(child);
    }
}

void World::OnActiveChanged(GameObject* object) {
    const bool parentActive = !object->parent_ || object->parent_->activeInHierarchy_;
    const bool nowActive = object->activeSelf_ && parentActive;
    if (nowActive && !object->activeInHierarchy_) Activate(object);
    if (!nowActive && object->activeInHierarchy_) Deactivate(object);
}

void World::OnComponentAdded(Component* c) {
    Track(c);
    GameObject* o = c->owner_;
    // On an inactive object the component is only tracked; its Awake comes when Activate reaches
    // it.
    if (!o->activeInHierarchy_) return;
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && o->activeInHierarchy_) EnableComponent(c);
}

void World::OnEnabledChanged(Component* c) {
    // A component not yet awake needs nothing here, since Activate reads enabled_ itself after
    // Awake.
    if (!c->owner_->activeInHierarchy_ || !c->awoken_) return;
    if (c->enabled_)
        EnableComponent(c);
    else
        DisableComponent(c);
}

bool World::Runs(const Component* c) const {
    if (!c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) return false;
    return RunsNow(*c->owner_);
}

bool World::RunsNow(const GameObject& object) const {
    if (suspension_ == Suspension::None) return true;
    return suspension_ == Suspension::Overlay && object.runsWhileSuspended();
}

// A Start may enable further components, and these are appended and started in the same pass.
// Disabled components are dropped from the queue without harm: enabling them again queues them
// again, as started_ is still false.
void World::RunPendingStarts() {
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
        if (!RunsNow(*c->owner_)) {  // held: it starts once the world is free
            heldStarts_.push_back(c);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    // The held entries become the new queue in their old order, and the list just worked through
    // is emptied for reuse.
    pendingStart_.swap(heldStarts_);
    heldStarts_.clear();
}

void World::BroadcastFocus(bool hasFocus) {
    // The count is taken once, so components added by a callback are not told of this change.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (components_[i]->isActiveAndEnabled()) components_[i]->OnApplicationFocus(hasFocus);
}

// ---- suspension ------------------------------------------------------------------------

void World::Suspend(const void* holder, SuspendKind kind) {
    for (Holder& h : holders_)
        if (h.holder == holder) {
            h.kind = kind;
            return;
        }
    holders_.push_back({holder, kind});
}

void World::Resume(const void* holder) {
    std::erase_if(holders_, [holder](const Holder& h) { return h.holder == holder; });
}

// The one place where suspension_ changes. Suspend and Resume only edit the holder list, so a
// frame keeps one state from TakeGameTime to its end.
void World::ApplySuspension() {
    Suspension wanted = Suspension::None;
    // Background wins whatever the order of the holders. With Overlay, Background, Overlay, wanted
    // goes to Overlay, then to Background, and the last holder no longer changes it.
    for (const Holder& h : holders_)
        if (h.kind == SuspendKind::Background)
            wanted = Suspension::Background;
        else if (wanted == Suspension::None)
            wanted = Suspension::Overlay;
    if (wanted == suspension_) return;
    const bool wasHeld = suspension_ != Suspension::None;
    suspension_ = wanted;
    if (wasHeld == held()) return;  // overlay <-> background: still held
    // The game's clock in both lines shows that nothing of the hold leaks into it.
    char line[160];
    if (held()) {
        heldSince_ = Time::S().realtimeSinceStartup;
        std::snprintf(
            line, sizeof line, "Game suspended at %.2f s of game time: %s", Time::S().unscaledTime,
            wanted == Suspension::Background ? "the app is in the background" : "an overlay covers it");
        Debug::Log(line);
        BroadcastFocus(false);
        if (suspendListener_) suspendListener_(true);
    } else {
        std::snprintf(line, sizeof line, "Game resumed at %.2f s of game time, after %.2f s held",
                      Time::S().unscaledTime, Time::S().realtimeSinceStartup - heldSince_);
        Debug::Log(line);
        // The reverse of the order used when the hold began: the listener hears first, so
        // components regain focus after it has been told that the world is free.
        if (suspendListener_) suspendListener_(false);
        BroadcastFocus(true);
    }
}

// ---- the frame -------------------------------------------------------------------------

void World::StartFrame(float realDeltaTime) {
    Time::State& t = Time::S();
    // A negative step counts as zero, so the run time never goes backwards.
    if (realDeltaTime < 0.0f) realDeltaTime = 0.0f;
    t.frameCount += 1;
    t.realDeltaTime = realDeltaTime;
    t.realtimeSinceStartup += realDeltaTime;
}

void World::TakeGameTime() {
    Time::State& t = Time::S();
    // Must come before the delta is chosen, because held() reads the state it sets.
    ApplySuspension();
    // Held frames give the game no time at all: nothing to catch up afterwards.
    const float gameDelta = held() ? 0.0f : t.realDeltaTime;
    t.unscaledDeltaTime = gameDelta;
    t.unscaledTime += gameDelta;
    // Only the scaled clock is capped. If maximumDeltaTime were 0.1 and timeScale 2, a frame of
    // 0.5 s would advance time by 0.2 and unscaledTime by 0.5.
    t.frameDeltaTime = std::min(gameDelta, t.maximumDeltaTime) * t.timeScale;
    t.deltaTime = t.frameDeltaTime;
    t.time += t.deltaTime;
}

// Spends the frame's scaled time in steps of fixedDt and carries the remainder over. With a step
// of 0.02 and a frame of 0.05, two ticks run and 0.01 waits for the next frame. Under an overlay
// only the pending starts of objects allowed to run are handled.
void World::RunFixedTicks() {
    if (!FrameRuns()) return;
    RunPendingStarts();
    if (held()) return;
    const float fixedDt = Time::S().fixedDeltaTime;
    fixedAccumulator_ += Time::S().deltaTime;
    // During the ticks deltaTime reads as the step length, so the frame's value has to be added to
    // the accumulator before this line and put back after the loop.
    Time::S().deltaTime = fixedDt;
    // The small tolerance lets a step that rounding left a hair short still count as full. That
    // can leave the accumulator slightly below zero, which is why it is clamped after the loop.
    while (fixedAccumulator_ >= fixedDt - 1e-7) {
        fixedAccumulator_ -= fixedDt;
        RunPendingStarts();
        const size_t n = fixedUpdaters_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = fixedUpdaters_[i];
            if (c->started_ && !c->destroyPending_ && c->isActiveAndEnabled()) c->FixedUpdate();
        }
    }
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
    Time::S().deltaTime = Time::S().frameDeltaTime;
    // Components enabled during the last tick get their Start before the Update pass, which skips
    // those not started.
    RunPendingStarts();
}

void World::RunUpdates() {
    if (!FrameRuns()) return;
    // Components added by an Update lie beyond this count and wait for the next frame.
    const size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i)
        if (Runs(updaters_[i])) updaters_[i]->Update();
}

void World::RunScheduled() {
    // Unlike the Update passes, this also stops under an overlay, even for objects marked to run
    // while suspended.
    if (FrameRuns() && !held()) scheduler_.RunDue(clock());
}

void World::RunLateUpdates() {
    if (!FrameRuns()) return;
    const size_t n = lateUpdaters_.size();
    for (size_t i = 0; i < n; ++i)
        if (Runs(lateUpdaters_[i])) lateUpdaters_[i]->LateUpdate();
}

void World::RunEndOfFrame() {
    if (!held()) scheduler_.RunEndOfFrame(clock());
}

// ---- destruction -----------------------------------------------------------------------

void World::Destroy(GameObject* object) {
    // The flag doubles as a guard against queueing twice. Only the object itself is marked now;
    // its children follow when the queue is flushed.
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    pendingDestroyObjects_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    pendingDestroyComponents_.push_back(component);
}

// Children are visited last to first, with the index tested again because a callback may have
// shortened the list. Components that never woke get no OnDestroy.
void World::RunDestroyCallbacks(GameObject* object) {
    object->destroyPending_ = true;
    // Children first, so that a component's OnDestroy can still read its parent.
    for (size_t i = object->children_.size(); i-- > 0;)
        if (i < object->children_.size()) RunDestroyCallbacks(object->children_[i].get());
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        c->destroyPending_ = true;
        if (c->awoken_) c->OnDestroy();
    }
}

void World::MarkTree(GameObject* object) {
    object->destroyPending_ = true;
    for (auto& c : object->components_) c->destroyPending_ = true;
    for (auto& child : object->children_) MarkTree(child.get());
}

void World::DropDestroyedComponents() {
    // One pass over each list, whatever the number of components going: destroying a tree
    // costs its size, not its size times the world's.
    const auto going = [](Component* c) { return c->destroyPending_; };
    // These lists hold raw pointers and the test reads the component itself, so this must run
    // while the components still exist.
    std::erase_if(components_, going);
    std::erase_if(fixedUpdaters_, going);
    std::erase_if(updaters_, going);
    std::erase_if(lateUpdaters_, going);
    std::erase_if(pendingStart_, going);
    std::erase_if(heldStarts_, going);
    scheduler_.ForgetOwners([](const Component& c) { return c.destroyPending_; });
}

// Goes through all trees one phase at a time: callbacks, marking, purging the lists, then freeing.
// No tree may lie inside another, or it would be freed twice; FlushDestroys filters its list for
// this and DestroyRootsNow passes roots only.
void World::DestroyTreesNow(const std::vector<GameObject*>& trees) {
    for (GameObject* o : trees) {
        if (o->activeInHierarchy_) Deactivate(o);
        RunDestroyCallbacks(o);
    }
    // Objects the callbacks added to these trees go with them, unannounced.
    for (GameObject* o : trees) MarkTree(o);
    DropDestroyedComponents();
    for (GameObject* o : trees) Detach(o).reset();
}

void World::FlushDestroys() {
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        for (size_t i = 0; i < pendingDestroyComponents_.size(); ++i) {
            Component* c = pendingDestroyComponents_[i];
            GameObject* o = c->owner_;
            if (o->destroyPending_) continue;  // goes with its object
            // The component goes through OnDisable and OnDestroy while the world still tracks it.
            // The erase at the end of this block frees it, so c must not be used after that.
            DisableComponent(c);
            scheduler_.StopRoutines(c);
            if (c->awoken_) c->OnDestroy();
            DropDestroyedComponents();
            std::erase_if(o->components_, [c](auto& p) { return p.get() == c; });
        }
        // Entries skipped above point into trees that are about to be freed, so the queue is
        // emptied first.
        pendingDestroyComponents_.clear();
        // Take the list: OnDestroy may destroy more objects, which go in the next round.
        std::vector<GameObject*> objects;
        objects.swap(pendingDestroyObjects_);
        // Skip objects that go with a destroyed ancestor.
        std::erase_if(objects, [](GameObject* o) {
            // The search starts at the parent, as the object's own flag is set anyway. With A the
            // parent of B and both queued, B is dropped and A takes it along.
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (p->destroyPending_) return true;
            return false;
        });
        DestroyTreesNow(objects);
    }
}

void World::DestroyRootsNow(bool keepSurvivors) {
    std::vector<GameObject*> going;
    for (size_t i = roots_.size(); i-- > 0;)
        if (!keepSurvivors || !roots_[i]->survivesSceneLoad_) going.push_back(roots_[i].get());
    DestroyTreesNow(going);
    // Queued objects and components inside the trees just destroyed are gone with them; those
    // in surviving trees stay queued.
    if (pendingDestroyObjects_.empty() && pendingDestroyComponents_.empty()) return;
    // Queued pointers may refer to freed memory by now, so they are not read but only looked up
    // among the addresses of what is still in the world.
    std::unordered_set<const Object*> alive;
    std::vector<const GameObject*> walk;
    for (auto& r : roots_) walk.push_back(r.get());
    while (!walk.empty()) {
        const GameObject* o = walk.back();
        walk.pop_back();
        alive.insert(o);
        for (const auto& c : o->components()) alive.insert(c.get());
        for (const auto& c : o->children()) walk.push_back(c.get());
    }
    std::erase_if(pendingDestroyObjects_, [&alive](GameObject* o) { return !alive.count(o); });
    std::erase_if(pendingDestroyComponents_, [&alive](Component* c) { return !alive.count(c); });
}

namespace {
// Searches depth first. An inactive object hides its whole subtree unless includeInactive is set,
// while one marked destroyed is passed over but its children are still searched.
GameObject* FindByName(GameObject* o, std::string_view name, bool includeInactive) {
    if (!includeInactive && !o->activeInHierarchy()) return nullptr;
    if (o->name == name && !o->isDestroyed()) return o;
    for (const auto& c : o->children())
        if (GameObject* f = FindByName(c.get(), name, includeInactive)) return f;
    return nullptr;
}
}  // namespace

GameObject* World::Find(std::string_view nameOrPath, bool includeInactive) const {
    const size_t slash = nameOrPath.find('/');
    // A path starts at a root: "A/B/C" looks for a root A and asks it for "B/C". Roots sharing the
    // name are tried in turn. A plain name matches at any depth.
    if (slash != std::string_view::npos) {
        for (const auto& r : roots_) {
            if (r->name != nameOrPath.substr(0, slash)) continue;
            if (GameObject* o = r->FindChild(nameOrPath.substr(slash + 1)))
                if (includeInactive || o->activeInHierarchy()) return o;
        }
        return nullptr;
    }
    for (const auto& r : roots_)
        if (GameObject* f = FindByName(r.get(), nameOrPath, includeInactive)) return f;
    return nullptr;
}

void Destroy(GameObject* object) {
    // The request goes to the object's own world, whichever one is current. Null, or an object in
    // no world, does nothing.
    if (object && object->world()) object->world()->Destroy(object);
}

void Destroy(Component* component) {
    if (component && component->gameObject() && component->gameObject()->world())
        component->gameObject()->world()->Destroy(component);
}

}  // namespace engine
