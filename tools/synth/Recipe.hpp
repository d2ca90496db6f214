#pragma once
// A sound recipe: what the synthesizer renders into one clip. Filled and validated by RecipeLoader; the renderer
// trusts every value in here to be in range.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;

enum class Wave { sine, square, saw, triangle, white, pink, brown, crackle };

/// The raw signal of a voice before envelope, drive and filters.
struct Source {
    Wave wave = Wave::sine;
    /// Tonal waves only. Instruments leave it empty and take the pitch from the note.
    std::optional<float> frequencyHz;
    /// Pitch change, exponential in frequency, over slideSeconds (the whole gate when empty).
    float slideSemitones = 0.0f;
    std::optional<float> slideSeconds;
    /// Square waves: fraction of the period spent high.
    float duty = 0.5f;
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    /// Phase modulation by a sine at frequency * fmRatio; the index moves linearly to fmIndexEnd over the gate.
    float fmRatio = 0.0f;
    float fmIndex = 0.0f;
    std::optional<float> fmIndexEnd;
    /// Crackle: random clicks per second.
    float densityPerSecond = 0.0f;
};

struct Envelope {
    enum class Shape { adsr, exponential };
    Shape shape = Shape::adsr;
    float attackSeconds = 0.0f;
    /// adsr: time from peak to the sustain level. exponential: time to fall by 60 dB.
    float decaySeconds = 0.0f;
    float sustainLevel = 0.0f;
    float releaseSeconds = 0.0f;
};

enum class Vowel { a, e, i, o, u };

struct Filter {
    /// formant: a vowel (FormantBank) instead of a cut-off; it glides to vowelEnd over the gate.
    enum class Type { lowpass, highpass, bandpass, lowpass1, highpass1, formant };
    Type type = Type::lowpass;
    float cutoffHz = 1000.0f;
    /// Exponential sweep over the gate when set.
    std::optional<float> cutoffEndHz;
    float q = 0.7071f;
    Vowel vowel = Vowel::a;
    std::optional<Vowel> vowelEnd;
};

/// One sounding layer. An adsr voice lasts gate + release; an exponential one lasts its gate.
struct Voice {
    float startSeconds = 0.0f;
    float durationSeconds = 0.0f;
    float gain = 1.0f;
    /// -1 left .. 1 right; stereo recipes only.
    float pan = 0.0f;
    /// tanh saturation amount; 0 leaves the signal clean.
    float drive = 0.0f;
    float reverbSend = 1.0f;
    float delaySend = 1.0f;
    std::uint32_t seed = 1;
    Source source;
    Envelope envelope;
    std::vector<Filter> filters;
    /// The voice sounds repeatCount times, every repeatIntervalSeconds, each time scaled by repeatGain and moved by
    /// repeatSemitones.
    int repeatCount = 1;
    float repeatIntervalSeconds = 0.0f;
    float repeatGain = 1.0f;
    float repeatSemitones = 0.0f;
};

/// One step of a pattern that starts notes; rests and ties are folded into lengthSteps.
struct NoteEvent {
    int step = 0;
    int lengthSteps = 1;
    /// Empty for a hit ("x"), which plays at the instrument's own frequency.
    std::vector<float> frequenciesHz;
    float velocity = 1.0f;
};

struct Pattern {
    std::string instrument;
    int lengthSteps = 0;
    std::vector<NoteEvent> events;
};

struct Section {
    std::vector<std::string> patterns;
    int repeat = 1;
};

struct Music {
    float bpm = 120.0f;
    int stepsPerBeat = 4;
    /// Fraction of a note's length its envelope is held.
    float gate = 0.9f;
    /// Start/duration of the template voices are unused; notes supply them.
    std::map<std::string, Voice> instruments;
    std::map<std::string, Pattern> patterns;
    std::vector<Section> song;

    float StepSeconds() const { return 60.0f / bpm / static_cast<float>(stepsPerBeat); }
    /// A section lasts as long as its longest pattern; shorter ones repeat to fill it.
    int SectionSteps(const Section& section) const;
    int SongSteps() const;
};

struct Delay {
    float timeSeconds = 0.25f;
    float feedback = 0.3f;
    float mix = 0.2f;
};

struct Reverb {
    /// 0 small .. 1 large.
    float room = 0.5f;
    float damping = 0.5f;
    float mix = 0.2f;
};

/// What a clip is for; each kind is levelled to its own loudness (see Leveller).
enum class Category { impact, ui, support, ambience, music };

struct Recipe {
    std::string name;
    float lengthSeconds = 0.0f;
    int channels = 1;
    Category category = Category::ui;
    /// Added to the category's loudness (LU): an accent that should stand out, or a clip that should sit back.
    float loudnessOffsetLu = 0.0f;
    /// Loops wrap tails that run past the end back to the start, so the clip repeats without a seam.
    bool loop = false;
    std::vector<Voice> voices;
    std::optional<Music> music;
    std::optional<Delay> delay;
    std::optional<Reverb> reverb;

    std::int64_t LengthSamples() const;
};

}  // namespace synth
