#pragma once
#include <functional>
#include <memory>
#include <vector>

// A parameterless event of the ad view: any number of listeners, called in the order they
// were added. Set replaces every listener, Add appends one.
class AdsEvent {
  public:
    using Listener = std::function<void()>;

    void Set(Listener listener) {
        listeners_.reset();
        Add(std::move(listener));
    }
    void Add(Listener listener) {
        if (!listener) return;
        // A list that a call in progress walks is left to it, whole, and copied for the change.
        if (!listeners_ || listeners_.use_count() > 1)
            listeners_ = std::make_shared<List>(listeners_ ? *listeners_ : List{});
        listeners_->push_back(std::move(listener));
    }
    size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }
    // A listener may change the list; the call goes to those there when it was raised. Raising
    // copies nothing (the ad view raises OnUpdate every frame).
    void Invoke() const {
        const std::shared_ptr<const List> now = listeners_;
        if (now)
            for (const Listener& l : *now) l();
    }

  private:
    using List = std::vector<Listener>;
    std::shared_ptr<List> listeners_;
};
