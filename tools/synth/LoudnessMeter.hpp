#pragma once
// Loudness of a rendered clip as EBU R 128 measures it (libebur128), full band and through a 300 Hz high-pass that
// stands in for a phone or laptop speaker, plus the true peak. Clips are balanced on these figures, not on peaks.

#include <string>
#include <string_view>

#include "tools/synth/AudioBuffer.hpp"
#include "tools/synth/Recipe.hpp"

namespace synth {

/// How loud a clip is. Effects are measured by their loudest 400 ms (momentary maximum; a clip shorter than that
/// counts as padded with silence), music by its integrated loudness. LUFS; -70 or less means silence.
struct Loudness {
    enum class Measure { momentaryMax, integrated };
    Measure measure = Measure::momentaryMax;
    float fullBandLufs = -70.0f;
    float highPassedLufs = -70.0f;
    /// Maximum over the channels, 4x oversampled; dBTP.
    float truePeakDb = -70.0f;

    /// The figure clips are levelled on: halfway between the full band and the small speaker, so neither
    /// headphones nor a phone hear one clip far out of line.
    float BalanceLufs() const { return 0.5f * (fullBandLufs + highPassedLufs); }
};

/// The cut-off of the small-speaker stand-in, a second-order Butterworth high-pass.
inline constexpr float kSmallSpeakerHz = 300.0f;

/// Measures a buffer at the synthesizer's rate (one or two channels).
Loudness MeasureLoudness(const AudioBuffer& buffer, Loudness::Measure measure);

std::string_view MeasureName(Loudness::Measure measure);

}  // namespace synth
