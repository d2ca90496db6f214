#pragma once
// Renders a validated recipe into one clip: every voice and note mixed, effects applied, peak normalised.

#include "tools/synth/AudioBuffer.hpp"
#include "tools/synth/Recipe.hpp"

namespace synth {

/// Exactly recipe.LengthSamples() frames of recipe.channels channels. A recipe that makes no sound renders
/// silence, which the caller should treat as an authoring error.
AudioBuffer Render(const Recipe& recipe);

}  // namespace synth
