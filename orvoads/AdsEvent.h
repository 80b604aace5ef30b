#pragma once
#include <functional>
#include <vector>

// A parameterless event of the ad view: any number of listeners, called in the order they
// were added. Set replaces every listener, Add appends one.
class AdsEvent {
  public:
    using Listener = std::function<void()>;

    void Set(Listener listener) {
        listeners_.clear();
        Add(std::move(listener));
    }
    void Add(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    size_t listenerCount() const { return listeners_.size(); }
    // A listener may change the list; the call goes to those there when it was raised.
    void Invoke() const {
        const auto now = listeners_;
        for (const Listener& l : now) l();
    }

  private:
    std::vector<Listener> listeners_;
};
