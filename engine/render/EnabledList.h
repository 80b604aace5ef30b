#pragma once
#include <algorithm>
#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "engine/core/Services.h"

namespace engine {

// The enabled, active components of one type, in the order they were enabled: the renderer
// walks these each frame instead of the whole object tree. Components add themselves in
// OnEnable and remove themselves in OnDisable. Each Engine has its own lists.
//
// Removing is cheap even when a whole scene goes at once: the entry is found through its
// enable serial (the list is sorted by it), blanked, and the blanks are dropped in one pass
// the next time the list is read.
template <class T>
class EnabledList {
  public:
    struct Entry {
        T* item;
        std::uint64_t serial;  // enable order, the last tie-break when sorting draws
    };

    static void Add(T* item) {
        State& s = S();
        if (!s.serials.emplace(item, s.next + 1).second) return;  // listed already
        // Drop the blanks before the list would grow: a list that nobody reads (no drawing in
        // a headless run) stays as long as its items instead of growing with every enable.
        if (s.entries.size() == s.entries.capacity()) Compact(s);
        s.entries.push_back({item, ++s.next});
    }
    static void Remove(T* item) {
        State& s = S();
        const auto found = s.serials.find(item);
        if (found == s.serials.end()) return;
        const auto at =
            std::lower_bound(s.entries.begin(), s.entries.end(), found->second,
                             [](const Entry& e, std::uint64_t serial) { return e.serial < serial; });
        if (at != s.entries.end() && at->item == item) at->item = nullptr;
        s.serials.erase(found);
        s.blanks = true;
    }
    static const std::vector<Entry>& entries() {
        State& s = S();
        Compact(s);
        return s.entries;
    }

  private:
    struct State {
        std::vector<Entry> entries;  // sorted by serial
        // Nodes come back to the pool when an item goes, so enabling and disabling the same
        // items (pooled pieces) allocates nothing once the pool has grown.
        std::pmr::unsynchronized_pool_resource pool;
        std::pmr::unordered_map<const T*, std::uint64_t> serials{&pool};
        bool blanks = false;
        std::uint64_t next = 0;  // the last serial given
    };
    static void Compact(State& s) {
        if (!s.blanks) return;
        std::erase_if(s.entries, [](const Entry& e) { return e.item == nullptr; });
        s.blanks = false;
    }
    // One list per type and Engine.
    static State& S() { return Services::Current().Get<State>(); }
};

}  // namespace engine
