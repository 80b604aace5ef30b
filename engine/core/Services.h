#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// The run state of one Engine: one object per type, made on first use and destroyed with the
// Engine in reverse order of creation (an object that reaches for another while it is being
// made finishes after it, so it also goes before it). The static front doors (Time, Input,
// Resources, PlayerPrefs, the game's Instance() calls, ...) reach their state here, in the
// current set: the running Engine's, or, outside any Engine (readers in tools and fuzz
// targets), a set of the process's own.
class Services {
  public:
    Services() = default;
    ~Services() { Clear(); }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    static Services& Current() { return current_ ? *current_ : Detached(); }

    template <class T>
    T& Get() {
        const std::size_t id = TypeId<T>();
        if (id < slots_.size() && slots_[id]) [[likely]]
            return *static_cast<T*>(slots_[id]);
        return Make<T>(id);
    }
    // The object of type T when it has been made, else null.
    template <class T>
    T* Find() const {
        const std::size_t id = TypeId<T>();
        return id < slots_.size() ? static_cast<T*>(slots_[id]) : nullptr;
    }

    // Destroys the object of type T now, if there is one; the next Get makes it anew.
    template <class T>
    void Drop() {
        Drop(TypeId<T>());
    }
    // Destroys every object, the newest first; this set is current while they go.
    void Clear();

    // Makes a set current for as long as the scope lives (the one before it is current again after).
    class Scope {
      public:
        explicit Scope(Services& services) : previous_(current_) { current_ = &services; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Services* previous_;
    };

    // A value of the current set with no type of its own (a singleton's handle, a setting),
    // told apart by the class it belongs to.
    template <class Owner, class V>
    static V& ValueOf() {
        return Current().Get<Held<Owner, V>>().value;
    }
    // The object of type T that is current in the current set (World, SceneManager, ...).
    template <class T>
    static T*& CurrentOf() {
        return ValueOf<T, T*>();
    }

  private:
    template <class Owner, class V>
    struct Held {
        V value{};
    };
    // Type numbers are process-wide descriptions of types, not run state.
    static std::size_t NextTypeId();
    template <class T>
    static std::size_t TypeId() {
        static const std::size_t id = NextTypeId();
        return id;
    }
    static Services& Detached();
    // Out of line, so that the front doors' lookups stay a few instructions long.
    template <class T>
    [[gnu::noinline]] T& Make(std::size_t id) {
        T* made = new T();  // a type may open its constructor and destructor to Services alone
        Store(id, made, [](void* p) { delete static_cast<T*>(p); });
        return *made;
    }
    void Store(std::size_t id, void* object, void (*destroy)(void*));
    void Drop(std::size_t id);

    struct Made {
        std::size_t id;
        void* object;
        void (*destroy)(void*);
    };
    std::vector<void*> slots_;  // by type number
    std::vector<Made> order_;   // in order of creation
    static inline Services* current_ = nullptr;
};

}  // namespace engine
