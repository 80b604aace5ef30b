#pragma once
#include <functional>
#include <utility>
#include <vector>

class OrvoAdsMgr;

// An event of the ad manager: listeners take (sender, event arguments) and are called in the
// order they subscribed; the arguments are always empty. Subscribe hands back a token that
// Unsubscribe takes, so a listener that goes away can leave.
class OrvoAdsMgrEvent {
  public:
    using Listener = std::function<void(OrvoAdsMgr* sender, const void* e)>;

    int Subscribe(Listener listener) {
        listeners_.emplace_back(++lastToken_, std::move(listener));
        return lastToken_;
    }
    void Unsubscribe(int token) {
        std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
    }
    size_t listenerCount() const { return listeners_.size(); }
    // Listeners that leave during the call are not called any more.
    void Raise(OrvoAdsMgr* sender) const {
        const auto now = listeners_;
        for (const auto& [token, listener] : now)
            if (Subscribed(token)) listener(sender, nullptr);
    }

  private:
    bool Subscribed(int token) const {
        for (const auto& entry : listeners_)
            if (entry.first == token) return true;
        return false;
    }
    std::vector<std::pair<int, Listener>> listeners_;
    int lastToken_ = 0;
};
