/*
 * Filters one sample at a time with coefficients that Configure derives and Process applies to
 * state kept between calls. Configure has to come first: until then a biquad passes its input
 * unchanged and lowpass1 gives 0.
 */
#include "tools/synth/FilterStage.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

FilterStage::FilterStage(Filter::Type type) : type_(type) {}

void FilterStage::Configure(float cutoffHz, float q) {
    const float nyquistGuard = 0.45f * kSampleRate;
    const float f = std::clamp(cutoffHz, 10.0f, nyquistGuard);
    const float w = 2.0f * std::numbers::pi_v<float> * f / kSampleRate;
    if (type_ == Filter::Type::lowpass1 || type_ == Filter::Type::highpass1) {
        // The one-pole types ignore q. At 1000 Hz w is about 0.142, so the output moves about 13%
        // of the way to the input per sample.
        pole_ = 1.0f - std::exp(-w);
        return;
    }
    const float cosw = std::cos(w);
    // The floor on q keeps the division away from zero.
    const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
    switch (type_) {
        case Filter::Type::lowpass:
            b0 = (1.0f - cosw) * 0.5f;
            b1 = 1.0f - cosw;
            b2 = b0;
            break;
        case Filter::Type::highpass:
            b0 = (1.0f + cosw) * 0.5f;
            b1 = -(1.0f + cosw);
            b2 = b0;
            break;
        default:  // bandpass, 0 dB peak gain
            b0 = alpha;
            b1 = 0.0f;
            b2 = -alpha;
            break;
    }
    const float a0 = 1.0f + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0f * cosw / a0;
    a2_ = (1.0f - alpha) / a0;
}

float FilterStage::Process(float x) {
    if (type_ == Filter::Type::lowpass1 || type_ == Filter::Type::highpass1) {
        y_ += pole_ * (x - y_);
        return type_ == Filter::Type::lowpass1 ? y_ : x - y_;
    }
    const float y = b0_ * x + z1_;
    // Uses z2_ from the previous sample, so it must run before z2_ is updated.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

}  // namespace synth
