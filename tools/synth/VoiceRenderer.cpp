/*
 * Renders a voice sample by sample: an oscillator or noise source is shaped by the envelope,
 * saturated by the drive and passed through the filters, then scaled. PitchTrack supplies the
 * frequency of tonal sources at each moment, and FilterChain holds the filter state and moves the
 * cutoffs and vowels. Both keep references into the voice, so it must outlive them.
 */
#include "tools/synth/VoiceRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "tools/synth/EnvelopeShape.hpp"
#include "tools/synth/FilterStage.hpp"
#include "tools/synth/FormantBank.hpp"
#include "tools/synth/Noise.hpp"
#include "tools/synth/Oscillator.hpp"

namespace synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Filter sweeps recompute coefficients this often; fine enough that a sweep sounds continuous.
constexpr int kSweepBlock = 16;

// Waves not listed here are rendered by Noise, so a new pitched wave must be added.
bool IsTonal(Wave wave) {
    return wave == Wave::sine || wave == Wave::square || wave == Wave::saw || wave == Wave::triangle;
}

// Frequency at time t for a tonal source; the slide and vibrato are in semitones.
class PitchTrack {
  public:
    PitchTrack(const Source& source, float baseHz, float gateSeconds)
        : source_(source),
          baseHz_(baseHz),
          slideSeconds_(source.slideSeconds.value_or(gateSeconds)),
          moving_(source.slideSemitones != 0.0f || source.vibratoSemitones != 0.0f) {}

    float At(float t) const {
        if (!moving_) return baseHz_;
        float semitones = 0.0f;
        if (source_.slideSemitones != 0.0f) {
            // The slide holds its final pitch once finished, and a slide time of 0 jumps there at
            // once. Sliding 12 semitones over 0.5 s, t = 0.25 gives 6 semitones, a factor of about
            // 1.41.
            const float progress = slideSeconds_ > 0.0f ? std::min(t / slideSeconds_, 1.0f) : 1.0f;
            semitones += source_.slideSemitones * progress;
        }
        if (source_.vibratoSemitones != 0.0f) {
            semitones += source_.vibratoSemitones * std::sin(kTwoPi * source_.vibratoHz * t);
        }
        return baseHz_ * std::exp2(semitones / 12.0f);
    }

  private:
    const Source& source_;
    float baseHz_;
    float slideSeconds_;
    bool moving_;
};

// Runs the filters in series, in recipe order. The stages and formant banks are parallel vectors
// sharing the index of filters_, so each filter adds one entry to both.
class FilterChain {
  public:
    FilterChain(const std::vector<Filter>& filters, float gateSeconds) : filters_(filters), gate_(gateSeconds) {
        for (const Filter& f : filters) {
            // Formant stages keep a placeholder here and their bank beside it, so indices line up.
            stages_.emplace_back(f.type == Filter::Type::formant ? Filter::Type::lowpass : f.type);
            stages_.back().Configure(f.cutoffHz, f.q);
            formants_.emplace_back();
            formants_.back().Configure(f.vowel, f.vowelEnd.value_or(f.vowel), 0.0f);
        }
    }

    float Process(float x, std::int64_t n) {
        // Expects n to rise by one from 0: the first sample sets the starting values, and every
        // 16th updates them.
        if (n % kSweepBlock == 0) Sweep(static_cast<float>(n) / kSampleRate);
        for (std::size_t i = 0; i < stages_.size(); ++i) {
            x = filters_[i].type == Filter::Type::formant ? formants_[i].Process(x) : stages_[i].Process(x);
        }
        return x;
    }

  private:
    void Sweep(float t) {
        const float progress = gate_ > 0.0f ? std::min(t / gate_, 1.0f) : 1.0f;
        for (std::size_t i = 0; i < filters_.size(); ++i) {
            const Filter& f = filters_[i];
            if (f.type == Filter::Type::formant) {
                if (f.vowelEnd) formants_[i].Configure(f.vowel, *f.vowelEnd, progress);
                continue;
            }
            if (!f.cutoffEndHz) continue;
            // Moves the cutoff by equal ratios, so the sweep is even in pitch: from 200 to 3200
            // Hz, half way is 800 Hz, not 1700. Both cutoffs must be positive.
            stages_[i].Configure(f.cutoffHz * std::pow(*f.cutoffEndHz / f.cutoffHz, progress), f.q);
        }
    }

    const std::vector<Filter>& filters_;
    std::vector<FilterStage> stages_;
    std::vector<FormantBank> formants_;
    float gate_;
};

}  // namespace

std::vector<float> RenderVoice(const Voice& voice, float pitchRatio, float amplitude) {
    const Source& source = voice.source;
    const float gate = voice.durationSeconds;
    // The envelope decides the length, so a release can ring on after the gate.
    const auto frames = static_cast<std::int64_t>(std::ceil(EnvelopeLengthSeconds(voice.envelope, gate) * kSampleRate));
    std::vector<float> out(static_cast<std::size_t>(std::max<std::int64_t>(frames, 0)), 0.0f);

    const bool tonal = IsTonal(source.wave);
    // Both sources are constructed whatever the wave is; the one not used is given a wave of its
    // own kind.
    Oscillator oscillator(tonal ? source.wave : Wave::sine, source.duty);
    Noise noise(tonal ? Wave::white : source.wave, voice.seed, source.densityPerSecond);
    const PitchTrack pitch(source, source.frequencyHz.value_or(440.0f) * pitchRatio, gate);
    FilterChain filters(voice.filters, gate);
    // An FM index that starts at 0 still counts if it ends elsewhere; without an end value the
    // index stays constant.
    const bool fm =
        tonal && source.fmRatio > 0.0f && (source.fmIndex != 0.0f || source.fmIndexEnd.value_or(0.0f) != 0.0f);
    const float fmIndexEnd = source.fmIndexEnd.value_or(source.fmIndex);
    double modulatorPhase = 0.0;
    // Makes an input of 1 come out as 1 at any drive. With drive 2, an input of 0.5 becomes
    // tanh(1) / tanh(2), about 0.79, so quiet parts gain the most.
    const float driveNorm = voice.drive > 0.0f ? 1.0f / std::tanh(voice.drive) : 1.0f;
    const float gain = voice.gain * amplitude;

    for (std::int64_t n = 0; n < frames; ++n) {
        const float t = static_cast<float>(n) / kSampleRate;
        float x = 0.0f;
        if (tonal) {
            const float hz = pitch.At(t);
            float offsetCycles = 0.0f;
            if (fm) {
                const float progress = gate > 0.0f ? std::min(t / gate, 1.0f) : 1.0f;
                const float index = source.fmIndex + (fmIndexEnd - source.fmIndex) * progress;
                // The index is a peak phase shift in radians; dividing by two pi turns it into the
                // cycles the oscillator takes.
                offsetCycles = index * std::sin(kTwoPi * static_cast<float>(modulatorPhase)) / kTwoPi;
                modulatorPhase += static_cast<double>(hz * source.fmRatio) / kSampleRate;
                // Keeps the phase within one cycle, so the cast to float above stays precise in
                // long voices.
                modulatorPhase -= std::floor(modulatorPhase);
            }
            x = oscillator.Next(hz, offsetCycles);
        } else {
            x = noise.Next();
        }
        x *= EnvelopeLevel(voice.envelope, t, gate);
        // Driving after the envelope makes the distortion soften as the note fades. The voice's
        // gain is applied last and so changes loudness without changing the tone.
        if (voice.drive > 0.0f) x = std::tanh(voice.drive * x) * driveNorm;
        out[static_cast<std::size_t>(n)] = filters.Process(x, n) * gain;
    }
    return out;
}

}  // namespace synth
