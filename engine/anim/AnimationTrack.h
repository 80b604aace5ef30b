#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// The keys of one animated value, sorted by time. Sampling allocates nothing.
template <class V>
class AnimationTrack {
  public:
    struct Key {
        float time;
        V value;
    };

    bool empty() const { return keys_.empty(); }
    const std::vector<Key>& keys() const { return keys_; }

    // Keeps the keys sorted; a key at the time of an earlier one replaces it.
    void Add(float time, V value) {
        auto at = std::lower_bound(keys_.begin(), keys_.end(), time,
                                   [](const Key& k, float t) { return k.time < t; });
        if (at != keys_.end() && at->time == time)
            at->value = std::move(value);
        else
            keys_.insert(at, Key{time, std::move(value)});
    }

    // The last key at or before t (the first key before it): for values that switch, such
    // as sprite frames. Call only on a non-empty track.
    const V& Step(float t) const { return keys_[Before(t)].value; }

    // Linear between the keys around t, held before the first and after the last.
    template <class Lerp>
    V Linear(float t, Lerp lerp) const {
        const size_t i = Before(t);
        if (i + 1 >= keys_.size() || t <= keys_[i].time) return keys_[i].value;
        const Key& a = keys_[i];
        const Key& b = keys_[i + 1];
        return lerp(a.value, b.value, (t - a.time) / (b.time - a.time));
    }

  private:
    size_t Before(float t) const {
        auto after =
            std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
        return after == keys_.begin() ? 0 : static_cast<size_t>(after - keys_.begin()) - 1;
    }

    std::vector<Key> keys_;
};

}  // namespace engine
