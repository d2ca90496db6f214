#include "tools/synth/Oscillator.hpp"

#include <cmath>
#include <numbers>

namespace synth {
namespace {

// Smooths a unit step at phase 0 over one sample on each side, which removes most of the aliasing of a naive edge.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Wrap(float cycles) { return cycles - std::floor(cycles); }

}  // namespace

Oscillator::Oscillator(Wave wave, float duty) : wave_(wave), duty_(duty) {}

float Oscillator::Next(float frequencyHz, float phaseOffsetCycles) {
    const float dt = std::fmin(std::fabs(frequencyHz) / kSampleRate, 0.5f);
    const float t = Wrap(static_cast<float>(phase_) + phaseOffsetCycles);
    float out = 0.0f;
    switch (wave_) {
        case Wave::sine:
            out = std::sin(2.0f * std::numbers::pi_v<float> * t);
            break;
        case Wave::saw:
            out = 2.0f * t - 1.0f - PolyBlep(t, dt);
            break;
        case Wave::square: {
            out = t < duty_ ? 1.0f : -1.0f;
            out += PolyBlep(t, dt);
            out -= PolyBlep(Wrap(t - duty_), dt);
            // A duty other than one half shifts the mean; remove it so the wave sits on zero, and scale the taller side
            // back to 1.
            out = (out - (2.0f * duty_ - 1.0f)) / (1.0f + std::fabs(2.0f * duty_ - 1.0f));
            break;
        }
        case Wave::triangle:
            // A triangle's harmonics fall by 12 dB an octave, so the plain shape aliases too little to hear.
            out = 1.0f - 4.0f * std::fabs(t - 0.5f);
            break;
        default:
            break;
    }
    phase_ += static_cast<double>(frequencyHz) / kSampleRate;
    phase_ -= std::floor(phase_);
    return out;
}

}  // namespace synth
