/*
 * Keeps the objects of a set in two views: slots_ finds them by type number, order_ records how to
 * destroy them and in which order.
 */
#include "engine/core/Services.h"

#include <atomic>

namespace engine {

std::size_t Services::NextTypeId() {
    // Atomic because different types may get their numbers on different threads.
    static std::atomic<std::size_t> next{0};
    return next++;
}

Services& Services::Detached() {
    static Services detached;
    return detached;
}

void Services::Store(std::size_t id, void* object, void (*destroy)(void*)) {
    if (id >= slots_.size()) slots_.resize(id + 1, nullptr);
    slots_[id] = object;
    order_.push_back({id, object, destroy});
}

void Services::Drop(std::size_t id) {
    if (id >= slots_.size() || !slots_[id]) return;
    for (auto it = order_.begin(); it != order_.end(); ++it) {
        if (it->id != id) continue;
        const Made made = *it;
        order_.erase(it);
        Scope scope(*this);
        made.destroy(made.object);
        // Cleared only after the destructor has run: until then, a lookup from inside it finds the
        // dying object instead of making a second one. Indexed afresh, as slots_ may have grown
        // meanwhile.
        slots_[id] = nullptr;
        return;
    }
}

void Services::Clear() {
    Scope scope(*this);
    // An object going may still reach for others (or make one anew): take them one by one.
    while (!order_.empty()) {
        const Made last = order_.back();
        order_.pop_back();
        last.destroy(last.object);
        slots_[last.id] = nullptr;
    }
    slots_.clear();
}

}  // namespace engine
