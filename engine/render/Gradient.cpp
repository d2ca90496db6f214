/*
 * Sorts the keys by time once, on construction, so Evaluate can stop at the first key at or after
 * t and blend from the one before it; outside the keys the nearest end's colour holds.
 */
#include "engine/render/Gradient.hpp"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::vector<Key> keys) : keys_(std::move(keys)) {
    for (Key& k : keys_) k.time = Clamp01(k.time);
    // Stable, so two keys at one time keep their given order and form a hard step.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
    if (keys_.empty()) return Color::white();
    t = Clamp01(t);
    if (t <= keys_.front().time) return keys_.front().color;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        if (t <= keys_[i].time) {
            const float span = keys_[i].time - keys_[i - 1].time;
            return Color::Lerp(keys_[i - 1].color, keys_[i].color, span > 0.0f ? (t - keys_[i - 1].time) / span : 1.0f);
        }
    }
    return keys_.back().color;
}

}  // namespace engine
