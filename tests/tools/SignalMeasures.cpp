/*
 * Implements the plain measurements that the tests apply to rendered samples: level, pitch, the
 * strength of one frequency, and the likeness of two signals. The functions keep no state and take
 * spans, so they work on a whole clip or a window of it. Sums run in double, which keeps rounding
 * small over long clips.
 */
#include "tests/tools/SignalMeasures.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/Recipe.hpp"

namespace synth::test {

float Rms(std::span<const float> samples) {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// The floor keeps silence finite: an amplitude of 0 gives -180 dB.
float ToDb(float amplitude) { return 20.0f * std::log10(std::max(amplitude, 1e-9f)); }

float ToneAmplitude(std::span<const float> samples, float hz) {
    const double w = 2.0 * std::numbers::pi * hz / kSampleRate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (float x : samples) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    // A steady sine of amplitude A over n samples yields a magnitude of about A * n / 2, hence the
    // factor 2 / n. Rounding can push the power just below zero, so it is clamped before the root.
    return static_cast<float>(2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size()));
}

float ZeroCrossingHz(std::span<const float> samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ++crossings;
    }
    // Needs a non-empty span.
    return static_cast<float>(crossings) * kSampleRate / static_cast<float>(samples.size());
}

std::vector<float> Channel(std::span<const float> interleaved, int channels, int channel) {
    std::vector<float> out;
    for (std::size_t i = static_cast<std::size_t>(channel); i < interleaved.size(); i += channels) {
        out.push_back(interleaved[i]);
    }
    return out;
}

float Correlation(std::span<const float> a, std::span<const float> b) {
    const std::size_t n = std::min(a.size(), b.size());
    double ma = 0.0, mb = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= n;
    mb /= n;
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    // A constant signal has no variance, so it yields 0 instead of a division by zero.
    return aa > 0.0 && bb > 0.0 ? static_cast<float>(ab / std::sqrt(aa * bb)) : 0.0f;
}

}  // namespace synth::test
