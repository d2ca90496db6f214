#pragma once
// Measurements the synthesizer tests make on rendered samples.

#include <span>
#include <vector>

namespace synth::test {

float Rms(std::span<const float> samples);
float Peak(std::span<const float> samples);
float ToDb(float amplitude);
/// Amplitude of the frequency component at hz (Goertzel), for a signal that holds steady over the span.
float ToneAmplitude(std::span<const float> samples, float hz);
/// Rising zero crossings per second: the fundamental of a periodic wave.
float ZeroCrossingHz(std::span<const float> samples);
/// One channel of interleaved samples.
std::vector<float> Channel(std::span<const float> interleaved, int channels, int channel);
/// Pearson correlation of the first min(a, b) samples.
float Correlation(std::span<const float> a, std::span<const float> b);

}  // namespace synth::test
