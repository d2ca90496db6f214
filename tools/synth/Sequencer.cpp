/*
 * Lays a song out on a step grid and emits one voice for each note. ScheduleNotes walks the
 * sections and their repeats with a running step count, and AddPattern tiles each pattern over the
 * section. Patterns of one section start at the same step, so they sound together.
 */
#include "tools/synth/Sequencer.hpp"

namespace synth {
namespace {

void AddPattern(const Music& music, const Pattern& pattern, int firstStep, int stepsToFill, std::vector<Voice>& out) {
    const Voice& instrument = music.instruments.at(pattern.instrument);
    const float step = music.StepSeconds();
    // Repeats the pattern until the section is full, so lengthSteps must be positive. A 16-step
    // pattern in a 40-step section starts at 0, 16 and 32, and the last copy plays only its steps
    // 0 to 7.
    for (int offset = 0; offset < stepsToFill; offset += pattern.lengthSteps) {
        for (const NoteEvent& event : pattern.events) {
            // Leaving the loop here relies on the events being in ascending step order.
            if (offset + event.step >= stepsToFill) break;
            Voice voice = instrument;
            voice.startSeconds = static_cast<float>(firstStep + offset + event.step) * step;
            voice.durationSeconds = static_cast<float>(event.lengthSteps) * step * music.gate;
            voice.gain = instrument.gain * event.velocity;
            const auto push = [&] {
                // The number of voices so far serves as the note's index across the whole song, so
                // notes of one instrument get different seeds.
                voice.seed = instrument.seed * 2654435761u + static_cast<std::uint32_t>(out.size());
                out.push_back(voice);
            };
            // Without frequencies the note keeps the instrument's own source; with several it
            // becomes a chord, one voice for each.
            if (event.frequenciesHz.empty()) {
                push();
                continue;
            }
            for (float hz : event.frequenciesHz) {
                voice.source.frequencyHz = hz;
                push();
            }
        }
    }
}

}  // namespace

std::vector<Voice> ScheduleNotes(const Music& music) {
    std::vector<Voice> voices;
    int step = 0;
    for (const Section& section : music.song) {
        const int sectionSteps = music.SectionSteps(section);
        for (int r = 0; r < section.repeat; ++r) {
            for (const std::string& name : section.patterns) {
                AddPattern(music, music.patterns.at(name), step, sectionSteps, voices);
            }
            step += sectionSteps;
        }
    }
    return voices;
}

}  // namespace synth
