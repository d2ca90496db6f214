/*
 * Mixes every voice of a recipe and every note of its song into one clip. Render sets up a Mix,
 * AddVoice renders each voice and its repeats and adds them to the dry signal and to the mono
 * effect sends, and each effect then adds its wet signal on top of the dry one. Delay and reverb
 * read separate sends, so neither processes the other's output. The end fade, for clips that do
 * not loop, comes before levelling, so the measurement is taken on the faded clip.
 */
#include "tools/synth/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/DelayLine.hpp"
#include "tools/synth/Leveller.hpp"
#include "tools/synth/ReverbProcessor.hpp"
#include "tools/synth/Sequencer.hpp"
#include "tools/synth/VoiceRenderer.hpp"

namespace synth {
namespace {

// Non-looping clips end on a short fade so a tail cut off by the clip length does not click.
constexpr float kEndFadeSeconds = 0.004f;

struct Mix {
    int channels;
    // Length of the clip in frames, not in samples: dry holds frames * channels interleaved
    // values, the two sends one value a frame.
    std::int64_t frames;
    bool wrap;
    std::vector<float> dry;
    // Empty when the recipe has no such effect, which is how AddVoice knows to skip the send.
    std::vector<float> reverbSend;
    std::vector<float> delaySend;
};

void AddVoice(Mix& mix, const Voice& voice) {
    float amplitude = 1.0f;
    for (int k = 0; k < voice.repeatCount; ++k) {
        Voice copy = voice;
        // Shifts the seed for each repeat so that noise voices do not replay the same samples.
        copy.seed = voice.seed + static_cast<std::uint32_t>(k) * 7919u;
        // Intervals add up over the repeats: with repeatSemitones 12, copies 0, 1 and 2 play at
        // ratios 1, 2 and 4.
        const float pitchRatio = std::exp2(voice.repeatSemitones * static_cast<float>(k) / 12.0f);
        const std::vector<float> samples = RenderVoice(copy, pitchRatio, amplitude);
        // Reduced after rendering, so the first copy keeps full level and copy k gets repeatGain
        // to the power k.
        amplitude *= voice.repeatGain;

        const float startSeconds = voice.startSeconds + voice.repeatIntervalSeconds * static_cast<float>(k);
        const auto start = static_cast<std::int64_t>(std::llround(startSeconds * kSampleRate));
        // Constant-power pan; the centre gives both sides the same level as a mono clip.
        const float angle = (voice.pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
        // At pan 0 the angle is pi/4 and both gains are 1; at pan -1 left is about 1.41 and right
        // 0.
        const float left = std::cos(angle) * std::numbers::sqrt2_v<float>;
        const float right = std::sin(angle) * std::numbers::sqrt2_v<float>;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            std::int64_t frame = start + static_cast<std::int64_t>(i);
            if (frame >= mix.frames) {
                if (!mix.wrap) break;
                // A loop folds the overhang back to its start: in a 44100-frame loop, frame 44200
                // lands on 100. The remainder also covers a voice long enough to go round more
                // than once.
                frame %= mix.frames;
            }
            const float s = samples[i];
            const auto f = static_cast<std::size_t>(frame);
            if (mix.channels == 2) {
                mix.dry[2 * f] += s * left;
                mix.dry[2 * f + 1] += s * right;
            } else {
                mix.dry[f] += s;
            }
            if (!mix.reverbSend.empty()) mix.reverbSend[f] += s * voice.reverbSend;
            if (!mix.delaySend.empty()) mix.delaySend[f] += s * voice.delaySend;
        }
    }
}

// Loops run each effect over the clip twice and keep the second pass, so the tail of the end is heard at the start.
template <class Effect>
void ApplyEffect(Effect effect, const std::vector<float>& send, std::vector<float>& out, bool loop) {
    if (loop) {
        std::vector<float> warmUp(out.size(), 0.0f);
        // The effect is a by-value copy whose state lasts through both passes; this output is
        // thrown away, but the echoes left inside the effect carry into the next pass.
        effect.Process(send, warmUp);
    }
    effect.Process(send, out);
}

void FadeEnd(AudioBuffer& buffer) {
    const std::int64_t frames = buffer.Frames();
    const std::int64_t fade = std::min<std::int64_t>(frames, static_cast<std::int64_t>(kEndFadeSeconds * kSampleRate));
    for (std::int64_t i = 0; i < fade; ++i) {
        // Here i counts back from the end, so the last frame gets gain 0 and earlier ones rise
        // towards 1. An empty clip gives fade 0 and never reaches this division.
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        for (int c = 0; c < buffer.channels; ++c) {
            buffer.samples[static_cast<std::size_t>((frames - 1 - i) * buffer.channels + c)] *= gain;
        }
    }
}

}  // namespace

AudioBuffer Render(const Recipe& recipe, LevelResult* level) {
    Mix mix{recipe.channels, recipe.LengthSamples(), recipe.loop, {}, {}, {}};
    const auto frames = static_cast<std::size_t>(mix.frames);
    mix.dry.assign(frames * static_cast<std::size_t>(recipe.channels), 0.0f);
    if (recipe.reverb) mix.reverbSend.assign(frames, 0.0f);
    if (recipe.delay) mix.delaySend.assign(frames, 0.0f);

    for (const Voice& voice : recipe.voices) AddVoice(mix, voice);
    if (recipe.music) {
        for (const Voice& voice : ScheduleNotes(*recipe.music)) AddVoice(mix, voice);
    }

    // Takes over the dry samples without copying; from here on only the sends in mix may be read.
    AudioBuffer buffer{recipe.channels, std::move(mix.dry)};
    if (recipe.delay) {
        ApplyEffect(DelayLine(*recipe.delay, recipe.channels), mix.delaySend, buffer.samples, recipe.loop);
    }
    if (recipe.reverb) {
        ApplyEffect(ReverbProcessor(*recipe.reverb, recipe.channels), mix.reverbSend, buffer.samples, recipe.loop);
    }
    if (!recipe.loop) FadeEnd(buffer);
    const LevelResult result = Level(buffer, recipe.category, recipe.loudnessOffsetLu);
    if (level) *level = result;
    return buffer;
}

}  // namespace synth
