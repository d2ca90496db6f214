#include "tools/synth/Noise.hpp"

namespace synth {

Noise::Noise(Wave wave, std::uint32_t seed, float densityPerSecond)
    : wave_(wave), state_(seed == 0 ? 0x9e3779b9u : seed), clickChance_(densityPerSecond / kSampleRate) {
    // The first outputs of xorshift from a small seed are poorly mixed; run it in.
    for (int i = 0; i < 16; ++i) White();
}

float Noise::White() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float Noise::Next() {
    switch (wave_) {
        case Wave::white:
            return White();
        case Wave::pink: {
            // Paul Kellet's economy filter bank: -3 dB per octave within 0.5 dB over the audible range.
            const float w = White();
            pink_[0] = 0.99886f * pink_[0] + w * 0.0555179f;
            pink_[1] = 0.99332f * pink_[1] + w * 0.0750759f;
            pink_[2] = 0.96900f * pink_[2] + w * 0.1538520f;
            pink_[3] = 0.86650f * pink_[3] + w * 0.3104856f;
            pink_[4] = 0.55000f * pink_[4] + w * 0.5329522f;
            pink_[5] = -0.7616f * pink_[5] - w * 0.0168980f;
            const float out = pink_[0] + pink_[1] + pink_[2] + pink_[3] + pink_[4] + pink_[5] + pink_[6] + w * 0.5362f;
            pink_[6] = w * 0.115926f;
            return out * 0.2f;
        }
        case Wave::brown:
            // Leaky integration keeps the walk bounded.
            brown_ = 0.995f * brown_ + 0.05f * White();
            return brown_ * 1.1f;
        case Wave::crackle: {
            // Sparse clicks of random size and sign, each a short decaying burst rather than a single sample so that
            // filters downstream have something to ring with.
            const float roll = White() * 0.5f + 0.5f;
            if (roll < clickChance_)
                click_ = White() >= 0.0f ? 0.5f + 0.5f * roll / clickChance_ : -0.5f - 0.5f * roll / clickChance_;
            const float out = click_ * White();
            click_ *= 0.93f;
            return out;
        }
        default:
            return 0.0f;
    }
}

}  // namespace synth
