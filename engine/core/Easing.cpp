/*
 * Computes the easing curves and looks them up by name. Evaluate clamps the progress once and then
 * picks a formula, so the helpers can count on 0..1. A new curve needs its enumerator, a case in
 * Evaluate and a row in the name table, whose size is written out.
 */
#include "engine/core/Easing.hpp"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Math.hpp"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Since n is d squared, the first arc reaches 1 at t = 1/d. The later arcs are centred on 1.5/d,
// 2.25/d and 2.625/d and raised so that they meet at 1: at t = 2/d the second gives 0.25 + 0.75.
float BounceOut(float t) {
    // Four arcs of a falling ball, each a parabola touching 1.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The second half is the first one turned about (0.5, 0.5), so both meet at 0.5. With power 2, t =
// 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOut(float t, float power) {
    return t < 0.5f ? std::pow(2.0f * t, power) / 2.0f : 1.0f - std::pow(2.0f - 2.0f * t, power) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::QuadInOut:
            return InOut(t, 2.0f);
        case Ease::CubicIn:
            return t * t * t;
        case Ease::CubicOut:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::CubicInOut:
            return InOut(t, 3.0f);
        case Ease::BackOut: {
            // Overshoots by about 10% before settling, the usual pop of a popup.
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            // u runs from -1 to 0, so the start is 1 - c3 + c1 = 0 and the end is exactly 1.
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::ElasticOut:
            // The formula does not end on 1 by itself: at t = 1 it gives about 1.0005, so the ends
            // are returned as they are.
            if (t == 0.0f || t == 1.0f) return t;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
        case Ease::BounceOut:
            return BounceOut(t);
    }
    // Reached only by a value outside the enumerators, which then acts as Linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Ease>, 10> kNames{{
        {"Linear", Ease::Linear},
        {"QuadIn", Ease::QuadIn},
        {"QuadOut", Ease::QuadOut},
        {"QuadInOut", Ease::QuadInOut},
        {"CubicIn", Ease::CubicIn},
        {"CubicOut", Ease::CubicOut},
        {"CubicInOut", Ease::CubicInOut},
        {"BackOut", Ease::BackOut},
        {"ElasticOut", Ease::ElasticOut},
        {"BounceOut", Ease::BounceOut},
    }};
    // The match is exact, including case: "quadout" finds nothing.
    for (const auto& [text, ease] : kNames) {
        if (text == name) return ease;
    }
    return std::nullopt;
}

}  // namespace engine
