#pragma once
// Renders one voice on its own: source, envelope, drive and filters.

#include <vector>

#include "tools/synth/Recipe.hpp"

namespace synth {

/// Mono samples of the voice from its own time 0 to the end of its envelope, scaled by the voice's gain and by
/// amplitude. pitchRatio multiplies the source frequency. A tonal voice must have its frequency set.
std::vector<float> RenderVoice(const Voice& voice, float pitchRatio = 1.0f, float amplitude = 1.0f);

}  // namespace synth
