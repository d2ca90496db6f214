#include "tools/synth/EnvelopeShape.hpp"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

// An exponential fall from 1 to 0 over x in 0..1 that lands exactly on zero at x = 1, which a plain exponential
// never does; curvature 5 sounds like a natural decay.
float Fall(float x) {
    constexpr float k = 5.0f;
    static const float tail = std::exp(-k);
    x = std::clamp(x, 0.0f, 1.0f);
    return (std::exp(-k * x) - tail) / (1.0f - tail);
}

float AdsrHeld(const Envelope& e, float t) {
    if (t < e.attackSeconds) return t / e.attackSeconds;
    const float sinceDecay = t - e.attackSeconds;
    if (e.decaySeconds <= 0.0f) return e.sustainLevel;
    return e.sustainLevel + (1.0f - e.sustainLevel) * Fall(sinceDecay / e.decaySeconds);
}

// Ends exponential voices at their gate without a click.
constexpr float kEndFadeSeconds = 0.003f;

}  // namespace

float EnvelopeLevel(const Envelope& e, float t, float gate) {
    if (t < 0.0f) return 0.0f;
    if (e.shape == Envelope::Shape::exponential) {
        if (t >= gate) return 0.0f;
        float level = t < e.attackSeconds ? t / e.attackSeconds
                                          : std::exp(-6.9078f * (t - e.attackSeconds) / e.decaySeconds);  // -60 dB
        const float untilEnd = gate - t;
        if (untilEnd < kEndFadeSeconds) level *= untilEnd / kEndFadeSeconds;
        return level;
    }
    if (t < gate) return AdsrHeld(e, t);
    if (e.releaseSeconds <= 0.0f) return 0.0f;
    return AdsrHeld(e, gate) * Fall((t - gate) / e.releaseSeconds);
}

float EnvelopeLengthSeconds(const Envelope& e, float gate) {
    return e.shape == Envelope::Shape::exponential ? gate : gate + e.releaseSeconds;
}

}  // namespace synth
