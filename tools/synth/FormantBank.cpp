#include "tools/synth/FormantBank.hpp"

#include <cmath>

namespace synth {
namespace {

struct Formants {
    float hz[3];
    float gain[3];
};

// An adult male voice: the first three formants and their levels relative to the first.
Formants Of(Vowel vowel) {
    switch (vowel) {
        case Vowel::a:
            return {{800.0f, 1150.0f, 2900.0f}, {1.0f, 0.5f, 0.1f}};
        case Vowel::e:
            return {{400.0f, 1700.0f, 2600.0f}, {1.0f, 0.35f, 0.12f}};
        case Vowel::i:
            return {{280.0f, 2250.0f, 2900.0f}, {1.0f, 0.2f, 0.15f}};
        case Vowel::o:
            return {{450.0f, 800.0f, 2830.0f}, {1.0f, 0.3f, 0.05f}};
        case Vowel::u:
            return {{325.0f, 700.0f, 2530.0f}, {1.0f, 0.2f, 0.03f}};
    }
    return Of(Vowel::a);
}

// Bandwidths of the three resonances; narrow enough to read as a vowel, wide enough not to whistle.
constexpr float kBandwidthHz[3] = {90.0f, 110.0f, 160.0f};

}  // namespace

FormantBank::FormantBank()
    : resonators_{FilterStage(Filter::Type::bandpass), FilterStage(Filter::Type::bandpass),
                  FilterStage(Filter::Type::bandpass)} {
    Configure(Vowel::a, Vowel::a, 0.0f);
}

void FormantBank::Configure(Vowel from, Vowel to, float mix) {
    const Formants a = Of(from);
    const Formants b = Of(to);
    for (int k = 0; k < 3; ++k) {
        const float hz = a.hz[k] * std::pow(b.hz[k] / a.hz[k], mix);
        resonators_[static_cast<std::size_t>(k)].Configure(hz, hz / kBandwidthHz[k]);
        gains_[static_cast<std::size_t>(k)] = a.gain[k] + (b.gain[k] - a.gain[k]) * mix;
    }
}

float FormantBank::Process(float x) {
    float y = 0.0f;
    for (std::size_t k = 0; k < resonators_.size(); ++k) y += gains_[k] * resonators_[k].Process(x);
    // The resonators pass their peaks at unity; the buzz between harmonics is what they take away, so give back
    // roughly what a narrow band loses.
    return y * 3.0f;
}

}  // namespace synth
