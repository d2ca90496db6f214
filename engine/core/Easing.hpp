#pragma once
// Easing curves for tweens: each maps progress 0..1 to an eased fraction that starts at 0 and ends at 1. Back and
// elastic curves overshoot on the way (above 1), so blend with LerpUnclamped.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : std::int32_t {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    BackOut,
    ElasticOut,
    BounceOut,
};

/// The eased fraction for progress `t`; t is clamped to 0..1 first.
float Evaluate(Ease ease, float t);

/// The curve named in content ("QuadOut", "BackOut", ...); nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
