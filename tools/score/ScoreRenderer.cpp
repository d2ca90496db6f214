/*
 * Renders a score offline by turning it into a sorted list of note events and stepping FluidSynth
 * from one event to the next. Schedule unrolls sections, repeats and pattern loops into on and off
 * events timed in frames. RenderScore loads the soundfont, sets up the channels, then alternates
 * between rendering up to an event and playing it. The song and its tail go into two separate
 * channels first and are then folded into one interleaved loop. It relies on the loader's checks
 * for known names and lengths above zero.
 */
#include "tools/score/ScoreRenderer.hpp"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "tools/synth/Recipe.hpp"

namespace score {
namespace {

// Controller numbers as the MIDI standard assigns them.
constexpr int kVolumeController = 7;
constexpr int kPanController = 10;
constexpr int kReverbController = 91;
constexpr int kChorusController = 93;
constexpr int kPercussionChannel = 9;

struct Event {
    std::int64_t frame;
    bool on;  // offs sort first at the same frame, so a repeated key is released before it strikes again
    int channel;
    int key;
    int velocity;
    // False sorts before true, which is what puts the offs first. Velocity takes no part in the
    // order.
    bool operator<(const Event& other) const {
        return std::tie(frame, on, channel, key) < std::tie(other.frame, other.on, other.channel, other.key);
    }
};

std::int64_t ToFrame(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * synth::kSampleRate)); }

std::vector<Event> Schedule(const Score& s) {
    std::vector<Event> events;
    const double step = s.StepSeconds();
    int sectionStart = 0;
    for (const Section& section : s.song) {
        const int sectionSteps = s.SectionSteps(section);
        for (int r = 0; r < section.repeat; ++r) {
            const int base = sectionStart + r * sectionSteps;
            for (const std::string& name : section.patterns) {
                const Pattern& pattern = s.patterns.at(name);
                const Instrument& instrument = s.instruments.at(pattern.instrument);
                // Starts a new copy of the pattern while the section has steps left. A 6-step
                // pattern in a 16-step section starts at 0, 6 and 12.
                for (int loop = 0; loop * pattern.lengthSteps < sectionSteps; ++loop) {
                    for (const Note& note : pattern.notes) {
                        const int at = base + loop * pattern.lengthSteps + note.step;
                        // Cuts the last copy at the section's end: the one starting at 12 of 16
                        // loses its notes from step 4 on.
                        if (at >= base + sectionSteps) continue;
                        // Times come from the step's absolute number, so frame rounding does not
                        // build up over the song. At 120 bpm and 2 steps per beat a step lasts
                        // 0.25 s, and step 3 falls on frame 33075.
                        const double start = at * step;
                        // The end is not cut to the section, so a note begun inside it may ring
                        // into the next one or past the song.
                        const double end = start + note.lengthSteps * step * s.gate;
                        for (int key : note.keys) {
                            events.push_back({ToFrame(start), true, instrument.channel, key, note.velocity});
                            events.push_back({ToFrame(end), false, instrument.channel, key, 0});
                        }
                    }
                }
            }
        }
        sectionStart += sectionSteps * section.repeat;
    }
    std::sort(events.begin(), events.end());
    return events;
}

struct SettingsDeleter {
    void operator()(fluid_settings_t* p) const { delete_fluid_settings(p); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* p) const { delete_fluid_synth(p); }
};

void SetUpChannels(fluid_synth_t* fluid, const Score& s) {
    for (const auto& [name, instrument] : s.instruments) {
        const int c = instrument.channel;
        // The percussion channel keeps the kit it has by default, and the instrument's program is
        // ignored there.
        if (c != kPercussionChannel) fluid_synth_program_change(fluid, c, instrument.program);
        fluid_synth_cc(fluid, c, kVolumeController, instrument.volume);
        fluid_synth_cc(fluid, c, kPanController, instrument.pan);
        fluid_synth_cc(fluid, c, kReverbController, instrument.reverb);
        fluid_synth_cc(fluid, c, kChorusController, instrument.chorus);
    }
}

void Play(fluid_synth_t* fluid, const Event& e) {
    if (e.on) {
        fluid_synth_noteon(fluid, e.channel, e.key, e.velocity);
    } else {
        fluid_synth_noteoff(fluid, e.channel, e.key);
    }
}

}  // namespace

std::optional<synth::AudioBuffer> RenderScore(const Score& s, const std::filesystem::path& soundfont,
                                              std::string& error) {
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", synth::kSampleRate);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
    // One thread, no audio driver: the build renders offline and must give the same file every time.
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    // Declared after the settings so that it is destroyed before them, as the synth still refers
    // to them.
    std::unique_ptr<fluid_synth_t, SynthDeleter> fluid(new_fluid_synth(settings.get()));
    if (!fluid || fluid_synth_sfload(fluid.get(), soundfont.c_str(), 1) == FLUID_FAILED) {
        error = soundfont.string() + ": cannot be loaded as a soundfont";
        return std::nullopt;
    }
    // Comes after the soundfont is loaded, because a program change picks its preset from the
    // loaded fonts.
    SetUpChannels(fluid.get(), s);

    const std::int64_t songFrames = ToFrame(s.SongSteps() * s.StepSeconds());
    const std::int64_t totalFrames = songFrames + ToFrame(s.tailSeconds);
    std::vector<float> left(static_cast<std::size_t>(totalFrames), 0.0f);
    std::vector<float> right(left.size(), 0.0f);
    std::int64_t rendered = 0;
    auto renderUntil = [&](std::int64_t frame) {
        // Does nothing when the frame is already reached, as with several events at one time.
        // Blocks of at most 4096 keep the count within an int.
        while (rendered < frame) {
            const int count = static_cast<int>(std::min<std::int64_t>(frame - rendered, 4096));
            fluid_synth_write_float(fluid.get(), count, left.data() + rendered, 0, 1, right.data() + rendered, 0, 1);
            rendered += count;
        }
    };
    for (const Event& e : Schedule(s)) {
        // Note ends that lie past the song are played at its last frame, so the tail holds only
        // releases and reverb.
        renderUntil(std::min(e.frame, songFrames));
        Play(fluid.get(), e);
    }
    renderUntil(songFrames);
    // The -1 addresses all channels. Notes are released rather than silenced, so their ringing
    // still fills the tail.
    fluid_synth_all_notes_off(fluid.get(), -1);
    renderUntil(totalFrames);

    synth::AudioBuffer out{2, std::vector<float>(static_cast<std::size_t>(songFrames) * 2, 0.0f)};
    // Needs songFrames above zero for the remainder. A tail longer than the song wraps more than
    // once: with a 1 s song and a 4 s tail, each output frame sums five rendered ones.
    for (std::int64_t i = 0; i < totalFrames; ++i) {
        // What rings past the end is heard again at the start of the next time round.
        const auto at = static_cast<std::size_t>(i % songFrames);
        out.samples[2 * at] += left[static_cast<std::size_t>(i)];
        out.samples[2 * at + 1] += right[static_cast<std::size_t>(i)];
    }
    return out;
}

}  // namespace score
