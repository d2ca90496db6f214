/*
 * Turns recipe JSON into a Recipe by walking the tree top down, one Read function for each kind of
 * object. They share a single JsonReader, which collects the errors, so a reader that meets a bad
 * field carries on and returns a partly filled struct. ReadRecipe looks at the collected errors
 * before it hands anything out, and that is why partly filled values never reach a caller. Order
 * matters in two places: a field that decides which others are allowed is read before them, and
 * instruments are read before patterns and patterns before the song, because the later ones look
 * up the earlier by name.
 */
#include "tools/synth/RecipeLoader.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/system/JsonObject.hpp"
#include "tools/synth/NoteName.hpp"
#include "tools/synth/StepTokens.hpp"

namespace synth {
namespace {

using engine::JsonObject;
using engine::JsonReader;
using engine::Presence;
using json = engine::Json;
using Range = engine::NumberRange;

constexpr Presence kRequired = Presence::Required;
constexpr Presence kOptional = Presence::Optional;

// Generous limits that still catch a slipped decimal point.
constexpr Range kSeconds{0.0, 600.0};
constexpr Range kPositiveSeconds{0.0, 600.0, true};
constexpr Range kFrequency{0.0, 20000.0, true};
constexpr Range kUnit{0.0, 1.0};
constexpr Range kPan{-1.0, 1.0};
constexpr Range kGain{0.0, 16.0};
constexpr Range kSemitones{-96.0, 96.0};
constexpr std::size_t kMaxList = 256;

// An optional number that stays empty when absent or wrong.
void Maybe(JsonObject& f, const char* key, std::optional<float>& out, Range range, Presence presence) {
    // Presence is passed through, so the same helper serves a layer's required frequency and an
    // instrument's optional one. The local value keeps a failed read from touching out.
    if (float value = 0.0f; f.Number(key, value, range, presence)) out = value;
}

// Decides both which source fields ReadSource accepts and whether ReadStep allows notes. A new
// wave that is not listed here counts as noise in both places.
bool IsTonal(Wave wave) {
    return wave == Wave::sine || wave == Wave::square || wave == Wave::saw || wave == Wave::triangle;
}

// Instruments take their pitch from the notes, so for them the frequency is optional (it is what a hit "x" plays).
enum class VoiceRole { layer, instrument };

// Reads the wave first, because it decides which of the other fields are read and which are
// refused with a reason. The role changes one thing only: whether a tonal wave must give its
// frequency.
Source ReadSource(JsonReader& in, const json& value, const std::string& path, VoiceRole role) {
    JsonObject f = in.Object(value, path);
    Source s;
    const bool waveKnown = f.Enum<Wave>("wave", s.wave,
                                        {{"sine", Wave::sine},
                                         {"square", Wave::square},
                                         {"saw", Wave::saw},
                                         {"triangle", Wave::triangle},
                                         {"white", Wave::white},
                                         {"pink", Wave::pink},
                                         {"brown", Wave::brown},
                                         {"crackle", Wave::crackle}});
    // An unrecognised wave is handled as tonal, so one misspelt name does not also draw a "noise
    // has no pitch" error for every pitch field beside it.
    const bool tonal = !waveKnown || IsTonal(s.wave);
    if (tonal) {
        Maybe(f, "frequency", s.frequencyHz, kFrequency, role == VoiceRole::layer ? kRequired : kOptional);
        f.Number("slide_semitones", s.slideSemitones, kSemitones, kOptional);
        Maybe(f, "slide_time", s.slideSeconds, kPositiveSeconds, kOptional);
        f.Number("vibrato_rate", s.vibratoHz, Range{0.0, 40.0}, kOptional);
        f.Number("vibrato_depth", s.vibratoSemitones, Range{0.0, 12.0}, kOptional);
        f.Number("fm_ratio", s.fmRatio, Range{0.0, 32.0}, kOptional);
        f.Number("fm_index", s.fmIndex, Range{0.0, 50.0}, kOptional);
        Maybe(f, "fm_index_end", s.fmIndexEnd, Range{0.0, 50.0}, kOptional);
        // The ratio defaults to 0, so an index given alone would have no modulator frequency to
        // work with. Either index field is enough to demand the ratio.
        if ((f.Has("fm_index") || f.Has("fm_index_end")) && !f.Has("fm_ratio")) {
            in.Error(f.Path("fm_ratio"), "missing (fm_index needs a modulator ratio)");
        }
        if (s.wave == Wave::square) {
            f.Number("duty", s.duty, Range{0.01, 0.99}, kOptional);
        } else {
            f.Forbid("duty", "only square waves have a duty");
        }
        f.Forbid("density", "only crackle has a density");
    } else {
        for (const char* key : {"frequency", "slide_semitones", "slide_time", "vibrato_rate", "vibrato_depth",
                                "fm_ratio", "fm_index", "fm_index_end", "duty"}) {
            f.Forbid(key, "noise has no pitch");
        }
        if (s.wave == Wave::crackle) {
            // Replaces the struct's default of 0 ahead of a read that is not optional. If that
            // read fails the recipe is dropped, so 1 is not a default that authors can rely on.
            s.densityPerSecond = 1.0f;
            f.Number("density", s.densityPerSecond, Range{0.0, 20000.0, true});
        } else {
            f.Forbid("density", "only crackle has a density");
        }
    }
    // Has to come after all the reads and Forbid calls, since it judges the keys that none of them
    // dealt with. A new field must therefore be read above this line.
    f.RejectUnread();
    return s;
}

// The shape is read first because "decay" means different things: the time to reach the sustain
// level for adsr, the time to fall by 60 dB for exp. Only adsr may hold "sustain" and "release";
// for exp they are left unread and so rejected.
Envelope ReadEnvelope(JsonReader& in, const json& value, const std::string& path) {
    JsonObject f = in.Object(value, path);
    Envelope e;
    f.Enum<Envelope::Shape>("shape", e.shape, {{"adsr", Envelope::Shape::adsr}, {"exp", Envelope::Shape::exponential}});
    f.Number("attack", e.attackSeconds, kSeconds);
    if (e.shape == Envelope::Shape::adsr) {
        f.Number("decay", e.decaySeconds, kSeconds);
        f.Number("sustain", e.sustainLevel, kUnit);
        f.Number("release", e.releaseSeconds, kSeconds);
    } else {
        // The adsr decay may be 0, but an exponential fall needs a time above 0, hence the
        // different starting value and range.
        e.decaySeconds = 1.0f;
        f.Number("decay", e.decaySeconds, kPositiveSeconds);
    }
    f.RejectUnread();
    return e;
}

// A formant stage and a cut-off stage share no field but the type, so each branch forbids the
// other's keys and finishes by itself. Fields that do not apply keep the struct's defaults.
Filter ReadFilter(JsonReader& in, const json& value, const std::string& path) {
    JsonObject f = in.Object(value, path);
    Filter filter;
    f.Enum<Filter::Type>("type", filter.type,
                         {{"lowpass", Filter::Type::lowpass},
                          {"highpass", Filter::Type::highpass},
                          {"bandpass", Filter::Type::bandpass},
                          {"lowpass1", Filter::Type::lowpass1},
                          {"highpass1", Filter::Type::highpass1},
                          {"formant", Filter::Type::formant}});
    if (filter.type == Filter::Type::formant) {
        // Naming the list keeps its values alive for both reads below and makes the start and end
        // vowels accept the same names.
        const std::initializer_list<engine::NamedValue<Vowel>> vowels = {
            {"a", Vowel::a}, {"e", Vowel::e}, {"i", Vowel::i}, {"o", Vowel::o}, {"u", Vowel::u}};
        f.Enum<Vowel>("vowel", filter.vowel, vowels);
        // Enum is called without a presence here, so Has is asked first to let the field be left
        // out. vowelEnd then stays empty, which tells a steady vowel from a glide.
        if (Vowel end = Vowel::a; f.Has("vowel_end") && f.Enum<Vowel>("vowel_end", end, vowels)) filter.vowelEnd = end;
        for (const char* key : {"cutoff", "cutoff_end", "q"}) f.Forbid(key, "a formant stage is set by its vowel");
        f.RejectUnread();
        return filter;
    }
    for (const char* key : {"vowel", "vowel_end"}) f.Forbid(key, "only formant stages have a vowel");
    f.Number("cutoff", filter.cutoffHz, kFrequency);
    Maybe(f, "cutoff_end", filter.cutoffEndHz, kFrequency, kOptional);
    if (filter.type == Filter::Type::lowpass1 || filter.type == Filter::Type::highpass1) {
        f.Forbid("q", "one-pole filters have no resonance");
    } else {
        f.Number("q", filter.q, Range{0.1, 40.0}, kOptional);
    }
    f.RejectUnread();
    return filter;
}

// Runs only when the voice has a "repeat" object. Count and interval must then both be given,
// while gain and semitones default to 1 and 0, which makes every repeat sound like the first.
void ReadRepeat(JsonObject f, Voice& voice) {
    f.Int("count", voice.repeatCount, {1, 64});
    voice.repeatIntervalSeconds = 0.1f;
    f.Number("interval", voice.repeatIntervalSeconds, kPositiveSeconds);
    f.Number("gain", voice.repeatGain, kGain, kOptional);
    f.Number("semitones", voice.repeatSemitones, kSemitones, kOptional);
    f.RejectUnread();
}

// Serves both the layers of a recipe and the instruments of its music. A layer carries its own
// timing; for an instrument those keys are errors, and the timing fields stay at their defaults
// because the notes supply them.
Voice ReadVoice(JsonReader& in, const json& value, const std::string& path, VoiceRole role, std::uint32_t defaultSeed) {
    JsonObject f = in.Object(value, path);
    Voice v;
    if (role == VoiceRole::layer) {
        f.Number("start", v.startSeconds, kSeconds, kOptional);
        v.durationSeconds = 0.1f;
        f.Number("duration", v.durationSeconds, kPositiveSeconds);
        if (JsonObject repeat = f.Object("repeat", kOptional); repeat.valid()) ReadRepeat(repeat, v);
    } else {
        f.Forbid("start", "instruments are started by the notes of their patterns");
        f.Forbid("duration", "a note's length comes from its pattern");
        f.Forbid("repeat", "instruments repeat through their patterns");
    }
    f.Number("gain", v.gain, kGain, kOptional);
    f.Number("pan", v.pan, kPan, kOptional);
    f.Number("drive", v.drive, Range{0.0, 50.0}, kOptional);
    f.Number("reverb_send", v.reverbSend, kUnit, kOptional);
    f.Number("delay_send", v.delaySend, kUnit, kOptional);
    // The seed passes through an int for the reader's sake; the upper bound of 2^30 fits in one,
    // so the casts in both directions lose nothing.
    int seed = static_cast<int>(defaultSeed);
    f.Int("seed", seed, {0, 1 << 30}, kOptional);
    v.seed = static_cast<std::uint32_t>(seed);
    if (const json* source = f.Value("source")) v.source = ReadSource(in, *source, f.Path("source"), role);
    if (const json* envelope = f.Value("envelope")) v.envelope = ReadEnvelope(in, *envelope, f.Path("envelope"));
    if (const json* filters = f.Array("filters", kOptional, kMaxList)) {
        for (std::size_t i = 0; i < filters->size(); ++i) {
            // The index becomes part of the path, so an error in the first filter of the second
            // voice is reported under voices[1].filters[0].
            v.filters.push_back(ReadFilter(in, (*filters)[i], JsonReader::Index(f.Path("filters"), i)));
        }
    }
    f.RejectUnread();
    return v;
}

// One step token: "." rest, "-" holds the previous note, "x" a hit at the instrument's own frequency, or notes
// joined by "+" ("C4+E4+G4"); any of the sounding ones may end in ":velocity".
bool ReadStep(std::string_view token, const Voice& instrument, NoteEvent& event, std::string& problem) {
    // Returns false with a reason in problem and leaves it to the caller to report it with the
    // step number. On failure event may already hold a velocity or some of a chord's notes.
    std::string_view notes = token;
    if (auto colon = token.find(':'); colon != std::string_view::npos) {
        notes = token.substr(0, colon);
        // strtod needs a terminated string, which a view into the token does not promise, hence
        // the copy.
        const std::string velocity(token.substr(colon + 1));
        char* end = nullptr;
        const double v = std::strtod(velocity.c_str(), &end);
        // An empty text has to be tested by itself, because there too end points at the
        // terminator. The range is written as a negated "inside" test so that "nan", which strtod
        // accepts, fails it as well.
        if (velocity.empty() || *end != '\0' || !(v > 0.0 && v <= 4.0)) {
            problem = "velocity must be a number above 0 and at most 4";
            return false;
        }
        event.velocity = static_cast<float>(v);
    }
    const bool tonal = IsTonal(instrument.source.wave);
    if (notes == "x") {
        // A noise wave needs no pitch, but a tonal hit has only the instrument's own frequency to
        // play at.
        if (tonal && !instrument.source.frequencyHz) {
            problem = "a hit needs the instrument to have a frequency";
            return false;
        }
        // frequenciesHz stays empty, and that is what marks the event as a hit.
        return true;
    }
    if (!tonal) {
        problem = "a noise instrument plays hits (\"x\"), not notes";
        return false;
    }
    // Takes one name off the front each time round: "C4+E4" yields "C4" and leaves "E4", then
    // finds no plus, yields "E4" and leaves nothing. All the notes go into the same event, so they
    // start together as a chord.
    while (!notes.empty()) {
        const auto plus = notes.find('+');
        const std::string_view name = notes.substr(0, plus);
        const std::optional<float> hz = NoteFrequency(name);
        if (!hz) {
            problem = fmt::format("\"{}\" is not a note, a hit \"x\", a rest \".\" or a hold \"-\"", name);
            return false;
        }
        event.frequenciesHz.push_back(*hz);
        notes = plus == std::string_view::npos ? std::string_view{} : notes.substr(plus + 1);
    }
    return true;
}

// Needs music.instruments to be filled already, since the instrument's wave and frequency decide
// which tokens are allowed.
Pattern ReadPattern(JsonReader& in, const json& value, const std::string& path, const Music& music) {
    JsonObject f = in.Object(value, path);
    Pattern pattern;
    const Voice* instrument = nullptr;
    if (f.String("instrument", pattern.instrument, kRequired, engine::Emptiness::MayBeEmpty)) {
        auto it = music.instruments.find(pattern.instrument);
        if (it == music.instruments.end()) {
            in.Error(f.Path("instrument"), fmt::format("no instrument named \"{}\"", pattern.instrument));
        } else {
            // Points into the map, which is const here, so the pointer holds for the whole
            // function. It stays null when the name is missing or unknown.
            instrument = &it->second;
        }
    }
    if (const json* steps = f.Value("steps")) {
        const std::vector<std::string> tokens = ReadStepTokens(in, *steps, f.Path("steps"), kMaxList);
        // Rests and holds count too, so the pattern's length is its number of tokens and not its
        // number of notes.
        pattern.lengthSteps = static_cast<int>(tokens.size());
        if (tokens.empty()) in.Error(f.Path("steps"), "a pattern needs at least one step");
        bool sounding = false;  // the previous step started or held a note, so "-" may hold it on
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const std::string& token = tokens[i];
            if (token == ".") {
                sounding = false;
                continue;
            }
            if (token == "-") {
                if (!sounding) {
                    in.Error(f.Path("steps"),
                             fmt::format("step {}: \"-\" holds a note, but no note sounds before it", i + 1));
                } else {
                    NoteEvent& last = pattern.events.back();
                    // The length is worked out afresh from the note's start at each hold: for "C4
                    // - - ." the holds at steps 1 and 2 set it to 2 and then 3. Using back() is
                    // sound because sounding is true only after an event was added.
                    last.lengthSteps = static_cast<int>(i) - last.step + 1;
                }
                continue;
            }
            NoteEvent event;
            event.step = static_cast<int>(i);
            std::string problem;
            // With no known instrument the token is not checked, so one wrong name gives one error
            // and not one for each step. Messages count steps from 1, while event.step counts from
            // 0.
            if (instrument && !ReadStep(token, *instrument, event, problem)) {
                in.Error(f.Path("steps"), fmt::format("step {} \"{}\": {}", i + 1, token, problem));
            }
            // The event is added even when its token was wrong, so that a "-" after it does not
            // raise a second, misleading error.
            pattern.events.push_back(std::move(event));
            sounding = true;
        }
    }
    f.RejectUnread();
    return pattern;
}

// Needs music.patterns to be filled already. Only names found there are kept, so
// Music::SectionSteps finds a length for each name in the section.
Section ReadSection(JsonReader& in, const json& value, const std::string& path, const Music& music) {
    JsonObject f = in.Object(value, path);
    Section section;
    if (const json* patterns = f.Array("patterns", kRequired, kMaxList)) {
        if (patterns->empty()) in.Error(f.Path("patterns"), "a section needs at least one pattern");
        for (std::size_t i = 0; i < patterns->size(); ++i) {
            const std::string namePath = JsonReader::Index(f.Path("patterns"), i);
            std::string name;
            if (!in.String((*patterns)[i], namePath, name, engine::Emptiness::MayBeEmpty)) continue;
            if (!music.patterns.contains(name)) {
                in.Error(namePath, fmt::format("no pattern named \"{}\"", name));
            } else {
                section.patterns.push_back(name);
            }
        }
    }
    f.Int("repeat", section.repeat, {1, 256}, kOptional);
    f.RejectUnread();
    return section;
}

// Instruments, patterns and song must be read in this order, because each step looks up names in
// the map filled by the one before. The partly built music is passed down for that purpose.
Music ReadMusic(JsonReader& in, const json& value, const std::string& path) {
    JsonObject f = in.Object(value, path);
    Music music;
    f.Number("bpm", music.bpm, Range{20.0, 400.0});
    f.Int("steps_per_beat", music.stepsPerBeat, {1, 16});
    f.Number("gate", music.gate, Range{0.0, 4.0, true}, kOptional);
    if (JsonObject instruments = f.Object("instruments"); instruments.valid()) {
        std::uint32_t seed = 1;
        for (const auto& item : instruments.json()->items()) {
            // Default seeds count up from 1 in the order the items are visited. An instrument with
            // errors is still stored, so patterns that name it are not reported as well.
            music.instruments[item.key()] =
                ReadVoice(in, item.value(), instruments.Path(item.key()), VoiceRole::instrument, seed++);
        }
    }
    if (JsonObject patterns = f.Object("patterns"); patterns.valid()) {
        for (const auto& item : patterns.json()->items()) {
            music.patterns[item.key()] = ReadPattern(in, item.value(), patterns.Path(item.key()), music);
        }
    }
    if (const json* song = f.Array("song", kRequired, kMaxList)) {
        if (song->empty()) in.Error(f.Path("song"), "a song needs at least one section");
        for (std::size_t i = 0; i < song->size(); ++i) {
            music.song.push_back(ReadSection(in, (*song)[i], JsonReader::Index(f.Path("song"), i), music));
        }
    }
    f.RejectUnread();
    return music;
}

// Called only when the block is present, and then all three settings must be given; without the
// block recipe.delay stays empty. ReadReverb follows the same rule.
Delay ReadDelay(JsonObject f) {
    Delay d;
    f.Number("time", d.timeSeconds, Range{0.0, 4.0, true});
    // Feedback at or above 1 would grow without end.
    f.Number("feedback", d.feedback, Range{0.0, 0.95});
    f.Number("mix", d.mix, kUnit);
    f.RejectUnread();
    return d;
}

Reverb ReadReverb(JsonObject f) {
    Reverb r;
    f.Number("room", r.room, kUnit);
    f.Number("damping", r.damping, kUnit);
    f.Number("mix", r.mix, kUnit);
    f.RejectUnread();
    return r;
}

// Checks between fields, once each field is known to be well formed.
void CheckRecipe(const Recipe& recipe, JsonReader& in) {
    for (std::size_t i = 0; i < recipe.voices.size(); ++i) {
        // A voice may start inside the clip and run past its end; only a start at or beyond the
        // end is refused. With a length of 1 s, a start of 1 s already fails.
        if (recipe.voices[i].startSeconds >= recipe.lengthSeconds) {
            in.Error(fmt::format("voices[{}].start", i),
                     fmt::format("{} s is at or after the end of the clip ({} s)", recipe.voices[i].startSeconds,
                                 recipe.lengthSeconds));
        }
    }
    if (recipe.music) {
        // At 120 bpm and 4 steps a beat a step lasts 60 / 120 / 4 = 0.125 s, so a song of 64 steps
        // needs a length of 8 s. The tolerance of a millisecond leaves room for float rounding and
        // for lengths written to three decimals.
        const double songSeconds = recipe.music->SongSteps() * static_cast<double>(recipe.music->StepSeconds());
        // A loop whose length is not its song's would have a gap or a cut at the seam.
        if (std::fabs(songSeconds - recipe.lengthSeconds) > 0.001) {
            in.Error("length", fmt::format("{} s, but the song lasts {:.3f} s", recipe.lengthSeconds, songSeconds));
        }
    }
}

RecipeLoadResult ReadRecipe(JsonReader& in, const json& root, const std::string& sourceName) {
    // The root's path is empty, so its fields are reported by their bare names.
    JsonObject f = in.Object(root, "");
    Recipe recipe;
    // "content/sounds/sfx_coin.json" gives "sfx_coin".
    recipe.name = std::filesystem::path(sourceName).stem().string();
    f.Number("length", recipe.lengthSeconds, Range{0.0, 300.0, true});
    f.Int("channels", recipe.channels, {1, 2});
    f.Enum<Category>("category", recipe.category,
                     {{"impact", Category::impact},
                      {"ui", Category::ui},
                      {"support", Category::support},
                      {"ambience", Category::ambience},
                      {"music", Category::music}});
    f.Number("loudness_offset", recipe.loudnessOffsetLu, Range{-12.0, 12.0}, kOptional);
    f.Bool("loop", recipe.loop, kOptional);
    if (const json* voices = f.Array("voices", kOptional, kMaxList)) {
        for (std::size_t i = 0; i < voices->size(); ++i) {
            // The default seed is the position plus one, so layers without a seed differ from each
            // other, and moving such a layer within the list changes its seed.
            recipe.voices.push_back(ReadVoice(in, (*voices)[i], JsonReader::Index("voices", i), VoiceRole::layer,
                                              static_cast<std::uint32_t>(i + 1)));
        }
    }
    if (const json* music = f.Value("music", kOptional)) recipe.music = ReadMusic(in, *music, "music");
    if (JsonObject delay = f.Object("delay", kOptional); delay.valid()) recipe.delay = ReadDelay(delay);
    if (JsonObject reverb = f.Object("reverb", kOptional); reverb.valid()) recipe.reverb = ReadReverb(reverb);
    // The test of f keeps a root that is not an object from drawing this second complaint.
    if (f.valid() && recipe.voices.empty() && !recipe.music) in.Error("voices", "a recipe needs voices or music");
    f.RejectUnread();
    // Runs only on a recipe without errors, because it compares fields with each other. Had the
    // length failed to read and stayed at 0, every voice would seem to start after the end. It can
    // add errors of its own, so ok is asked again below.
    if (in.ok()) CheckRecipe(recipe, in);
    if (!in.ok()) return {std::nullopt, in.TakeErrorLines()};
    return {std::move(recipe), {}};
}

}  // namespace

// Text that does not parse leaves no tree to walk, so its errors are returned at once; every later
// problem is gathered by ReadRecipe.
RecipeLoadResult ParseRecipe(std::string_view jsonText, const std::string& sourceName) {
    JsonReader in(sourceName);
    json root;
    if (!in.Parse(jsonText, root)) return {std::nullopt, in.TakeErrorLines()};
    return ReadRecipe(in, root, sourceName);
}

RecipeLoadResult LoadRecipeFile(const std::filesystem::path& file) {
    // This reader only fetches the text; ParseRecipe makes its own for the content. Both get the
    // same file string, so errors from either stage name the file alike.
    JsonReader in(file.string());
    std::string text;
    if (!in.ReadFile(file, text)) return {std::nullopt, in.TakeErrorLines()};
    return ParseRecipe(text, file.string());
}

}  // namespace synth
