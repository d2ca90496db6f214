#include "engine/core/RandomStream.hpp"

#include <algorithm>
#include <utility>

namespace engine {

int RandomStream::RangeInt(int minInclusive, int maxInclusive) {
    if (minInclusive > maxInclusive) std::swap(minInclusive, maxInclusive);
    // The count of outcomes is at most 2^32, so it and every step below fit in 64 bits without overflow.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxInclusive) - static_cast<std::int64_t>(minInclusive)) +
        1u;
    std::uint64_t offset = 0;
    if (span == (std::uint64_t{1} << 32)) {
        offset = NextWord() >> 32;
    } else {
        // Lemire's multiply-and-shift on the top 32 bits: the high half of word × span is the result, and words
        // whose low half falls below 2^32 mod span are the surplus that would bias it, so they are redrawn.
        const std::uint64_t threshold = ((std::uint64_t{1} << 32) - span) % span;
        std::uint64_t product = 0;
        do {
            product = (NextWord() >> 32) * span;
        } while ((product & 0xFFFFFFFFu) < threshold);
        offset = product >> 32;
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(offset));
}

float RandomStream::RangeFloat(float min, float max) {
    if (min > max) std::swap(min, max);
    // In double, so that the span of two far-apart floats cannot overflow; the clamp keeps rounding inside.
    const double at = static_cast<double>(min) + (static_cast<double>(max) - min) * static_cast<double>(value());
    return std::clamp(static_cast<float>(at), min, max);
}

float RandomStream::value() {
    constexpr std::uint64_t kSteps = (std::uint64_t{1} << 24) - 1;
    return static_cast<float>(NextWord() >> 40) / static_cast<float>(kSteps);
}

Vector2 RandomStream::InsideUnitCircle() {
    for (;;) {
        const Vector2 p{RangeFloat(-1.0f, 1.0f), RangeFloat(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace engine
