#pragma once
// Renders a validated recipe into one clip: every voice and note mixed, effects applied, levelled by category.

#include "tools/synth/AudioBuffer.hpp"
#include "tools/synth/Leveller.hpp"
#include "tools/synth/Recipe.hpp"

namespace synth {

/// Exactly recipe.LengthSamples() frames of recipe.channels channels, levelled to the recipe's category (Level);
/// level, when given, receives the measurement. A recipe that makes no sound renders silence, which the caller
/// should treat as an authoring error.
AudioBuffer Render(const Recipe& recipe, LevelResult* level = nullptr);

}  // namespace synth
