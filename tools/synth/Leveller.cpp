#include "tools/synth/Leveller.hpp"

#include <algorithm>
#include <cmath>

#include "tools/synth/PeakLimiter.hpp"

namespace synth {
namespace {

constexpr float kSilenceLufs = -69.0f;
// The limiter may take this much off the sharpest transient; more would flatten the attack a hit is heard by.
constexpr float kMaxLimitingDb = 14.0f;
// The limiter holds samples this far under the ceiling, leaving room for the peaks between samples.
constexpr float kSampleMarginDb = 0.5f;

void Scale(AudioBuffer& buffer, float db) {
    const float scale = std::pow(10.0f, db / 20.0f);
    for (float& s : buffer.samples) s *= scale;
}

// Gain then limiting; limiting takes some loudness with the peaks, so a second pass makes most of it up. Returns the
// gain applied (dB), at most maxGainDb.
float LimitToward(AudioBuffer& buffer, Loudness::Measure measure, float targetLufs, float gainDb, float maxGainDb) {
    const AudioBuffer original = buffer;
    const LimiterSettings limiter{std::pow(10.0f, (kTruePeakCeilingDb - kSampleMarginDb) / 20.0f)};
    for (int pass = 0;; ++pass) {
        buffer = original;
        Scale(buffer, gainDb);
        LimitPeaks(buffer, limiter);
        if (pass == 1) return gainDb;
        const float missing = targetLufs - MeasureLoudness(buffer, measure).BalanceLufs();
        gainDb = std::min(gainDb + missing, maxGainDb);
    }
}

}  // namespace

float CategoryTargetLufs(Category category) {
    // Impacts lead in a battle; menus sit a little under them; the battle's background cues and the music leave
    // room for both.
    switch (category) {
        case Category::impact:
            return -18.5f;
        case Category::ui:
            return -19.0f;
        case Category::support:
            return -17.0f;
        case Category::ambience:
            return -20.0f;
        case Category::music:
            return -20.0f;
    }
    return -20.0f;
}

Loudness::Measure CategoryMeasure(Category category) {
    return category == Category::music ? Loudness::Measure::integrated : Loudness::Measure::momentaryMax;
}

LevelResult Level(AudioBuffer& buffer, Category category, float offsetLu) {
    const Loudness::Measure measure = CategoryMeasure(category);
    const Loudness measured = MeasureLoudness(buffer, measure);
    LevelResult result;
    result.loudness = measured;
    if (measured.BalanceLufs() <= kSilenceLufs) return result;
    const float target = CategoryTargetLufs(category) + offsetLu;
    const float wanted = target - measured.BalanceLufs();
    const float headroom = kTruePeakCeilingDb - measured.truePeakDb;
    if (wanted <= headroom) {
        Scale(buffer, wanted);
        result.gainDb = wanted;
        result.loudness = MeasureLoudness(buffer, measure);
        return result;
    }
    result.gainDb =
        LimitToward(buffer, measure, target, std::min(wanted, headroom + kMaxLimitingDb), headroom + kMaxLimitingDb);
    result.loudness = MeasureLoudness(buffer, measure);
    if (result.loudness.truePeakDb > kTruePeakCeilingDb) {
        // What the limiter missed between samples.
        const float over = result.loudness.truePeakDb - kTruePeakCeilingDb;
        Scale(buffer, -over);
        result.gainDb -= over;
        result.loudness = MeasureLoudness(buffer, measure);
    }
    result.shortfallLu = std::max(0.0f, target - result.loudness.BalanceLufs());
    return result;
}

}  // namespace synth
