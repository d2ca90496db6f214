#pragma once
// Sets a rendered clip's level from its category: every clip of a kind sounds equally loud (by Loudness's balance
// figure), whatever its peaks, and no clip's true peak passes the ceiling.

#include "tools/synth/AudioBuffer.hpp"
#include "tools/synth/LoudnessMeter.hpp"
#include "tools/synth/Recipe.hpp"

namespace synth {

/// No clip's true peak goes above this (dBTP); the headroom covers the encoder and the resampler.
inline constexpr float kTruePeakCeilingDb = -1.0f;

/// The loudness a category is levelled to (LUFS of Loudness::BalanceLufs).
float CategoryTargetLufs(Category category);
/// Music is measured over its whole length, effects by their loudest moment.
Loudness::Measure CategoryMeasure(Category category);

struct LevelResult {
    Loudness loudness;  // of the levelled clip
    float gainDb = 0.0f;
    /// The ceiling held the clip below its target; by how much (LU, 0 when it reached it).
    float shortfallLu = 0.0f;
};

/// Scales the buffer in place to target + offsetLu, lowered where the true peak would pass the ceiling. A silent
/// buffer is left as it is.
LevelResult Level(AudioBuffer& buffer, Category category, float offsetLu);

}  // namespace synth
