#pragma once
// A piece of music as the score tool reads it from content/music: General MIDI instruments, patterns of notes on
// a step grid, and a song that strings patterns into sections. Filled and validated by ScoreLoader.

#include <map>
#include <string>
#include <vector>

namespace score {

/// One General MIDI part. Channel 9 is the percussion kit, whose notes are drum names.
struct Instrument {
    int channel = 0;
    int program = 0;   // 0-based GM program
    int volume = 100;  // MIDI controllers, 0..127
    int pan = 64;
    int reverb = 40;
    int chorus = 0;
};

struct Note {
    int step = 0;
    int lengthSteps = 1;
    std::vector<int> keys;  // MIDI note numbers, sounded together
    int velocity = 96;
};

struct Pattern {
    std::string instrument;
    int lengthSteps = 0;
    std::vector<Note> notes;
};

/// Patterns played together; the section lasts as long as its longest pattern and shorter ones repeat to fill it.
struct Section {
    std::vector<std::string> patterns;
    int repeat = 1;
};

struct Score {
    std::string name;
    float bpm = 100.0f;
    int stepsPerBeat = 2;
    /// Fraction of a note's length before its key is released.
    float gate = 0.95f;
    /// Seconds rendered past the end and mixed back onto the start, so the loop's first bar carries the last
    /// bar's ringing and reverb, as it does when the track wraps.
    float tailSeconds = 4.0f;
    /// Added to the music loudness (LU).
    float loudnessOffsetLu = 0.0f;
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Pattern> patterns;
    std::vector<Section> song;

    double StepSeconds() const { return 60.0 / bpm / stepsPerBeat; }
    int SectionSteps(const Section& section) const;
    int SongSteps() const;
};

}  // namespace score
