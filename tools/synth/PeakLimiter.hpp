#pragma once
// A look-ahead peak limiter: turns the level down just before a peak that would pass the ceiling and lets it
// recover after, so a clip can be levelled by loudness without its sharpest transient setting the whole gain.

#include "tools/synth/AudioBuffer.hpp"
#include "tools/synth/Recipe.hpp"

namespace synth {

struct LimiterSettings {
    /// Linear sample ceiling, above 0.
    float ceiling = 0.8f;
    /// The gain starts falling this long before a peak (s); long enough that the fall does not click.
    float lookAheadSeconds = 0.0015f;
    /// Time to recover 63 % of the way back to unity gain (s).
    float releaseSeconds = 0.04f;
};

/// Limits the buffer in place; afterwards no sample's magnitude is above settings.ceiling. Channels share one gain
/// so the stereo image holds.
void LimitPeaks(AudioBuffer& buffer, const LimiterSettings& settings);

}  // namespace synth
