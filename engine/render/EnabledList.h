#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// The enabled, active components of one type, in the order they were enabled: the renderer
// walks these each frame instead of the whole object tree. Components add themselves in
// OnEnable and remove themselves in OnDisable.
template <class T>
class EnabledList {
  public:
    struct Entry {
        T* item;
        std::uint64_t serial;  // enable order, the last tie-break when sorting draws
    };

    static void Add(T* item) {
        static std::uint64_t next = 0;
        Entries().push_back({item, ++next});
    }
    static void Remove(T* item) {
        auto& v = Entries();
        v.erase(std::remove_if(v.begin(), v.end(), [item](const Entry& e) { return e.item == item; }),
                v.end());
    }
    static const std::vector<Entry>& entries() { return Entries(); }

  private:
    static std::vector<Entry>& Entries() {
        static std::vector<Entry> v;
        return v;
    }
};

}  // namespace engine
