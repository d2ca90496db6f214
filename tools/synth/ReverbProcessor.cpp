/*
 * Turns a mono send into a reverb tail and adds it to the output. The constructor sizes the delay
 * buffers of two sides, and Process feeds each scaled sample through ProcessSide, where parallel
 * combs build the decaying echoes and all-passes in series thicken them. Buffers, positions and
 * filter stores persist between calls, which lets a second pass continue the tail.
 */
#include "tools/synth/ReverbProcessor.hpp"

#include <array>

namespace synth {
namespace {

// Mutually prime delays in samples, so the combs' echoes do not line up into a flutter.
constexpr std::array<int, 8> kCombSamples = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPassSamples = {556, 441, 341, 225};
// The right side's delays are this much longer, which decorrelates the two sides into width.
constexpr int kStereoSpreadSamples = 23;
constexpr float kInputGain = 0.015f;
constexpr float kOutputGain = 3.0f;

// A decaying tail would otherwise drift into denormal floats, which many processors handle very
// slowly.
float Undenormal(float x) { return (x > -1e-15f && x < 1e-15f) ? 0.0f : x; }

}  // namespace

// A room setting of 0 to 1 maps to a feedback of 0.7 to 0.98; it must stay below 1 or the combs
// would never die away.
ReverbProcessor::ReverbProcessor(const Reverb& settings, int channels)
    : settings_(settings),
      channels_(channels),
      feedback_(0.7f + 0.28f * settings.room),
      damping_(0.4f * settings.damping) {
    for (int s = 0; s < 2; ++s) {
        const int spread = s * kStereoSpreadSamples;
        for (int length : kCombSamples) sides_[s].combs.push_back(Comb{std::vector<float>(length + spread, 0.0f)});
        for (int length : kAllPassSamples) {
            sides_[s].allPasses.push_back(AllPass{std::vector<float>(length + spread, 0.0f)});
        }
    }
}

float ReverbProcessor::ProcessSide(Side& side, float input) {
    float out = 0.0f;
    for (Comb& comb : side.combs) {
        const float delayed = comb.buffer[comb.position];
        // One-pole low-pass in the feedback path: the two weights add up to 1, so low frequencies
        // decay by feedback_ alone while high ones fade faster.
        comb.store = Undenormal(delayed * (1.0f - damping_) + comb.store * damping_);
        // Overwrites the slot just read, so the new value comes back after exactly one buffer
        // length.
        comb.buffer[comb.position] = input + comb.store * feedback_;
        if (++comb.position == comb.buffer.size()) comb.position = 0;
        out += delayed;
    }
    for (AllPass& pass : side.allPasses) {
        const float delayed = pass.buffer[pass.position];
        pass.buffer[pass.position] = Undenormal(out + delayed * 0.5f);
        // Uses the old value of out, so it must follow the buffer write above.
        out = delayed - out;
        if (++pass.position == pass.buffer.size()) pass.position = 0;
    }
    return out;
}

void ReverbProcessor::Process(std::span<const float> send, std::span<float> out) {
    const float gain = settings_.mix * kOutputGain;
    for (std::size_t i = 0; i < send.size(); ++i) {
        const float input = send[i] * kInputGain;
        // The output must hold send.size() * channels_ values; mono uses the first side only.
        if (channels_ == 2) {
            out[2 * i] += ProcessSide(sides_[0], input) * gain;
            out[2 * i + 1] += ProcessSide(sides_[1], input) * gain;
        } else {
            out[i] += ProcessSide(sides_[0], input) * gain;
        }
    }
}

}  // namespace synth
