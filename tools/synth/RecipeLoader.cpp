#include "tools/synth/RecipeLoader.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "tools/synth/JsonFields.hpp"
#include "tools/synth/NoteName.hpp"

namespace synth {
namespace {

using nlohmann::json;

// Generous limits that still catch a slipped decimal point.
constexpr Range kSeconds{0.0, 600.0};
constexpr Range kPositiveSeconds{0.0, 600.0, true};
constexpr Range kFrequency{0.0, 20000.0, true};
constexpr Range kUnit{0.0, 1.0};
constexpr Range kPan{-1.0, 1.0};
constexpr Range kGain{0.0, 16.0};
constexpr Range kSemitones{-96.0, 96.0};

bool IsTonal(Wave wave) {
    return wave == Wave::sine || wave == Wave::square || wave == Wave::saw || wave == Wave::triangle;
}

// Instruments take their pitch from the notes, so for them the frequency is optional (it is what a hit "x" plays).
enum class VoiceRole { layer, instrument };

Source ReadSource(const json& value, const std::string& path, VoiceRole role, RecipeErrors& errors) {
    JsonFields f(value, path, errors);
    Source s;
    const auto wave = f.Choice<Wave>("wave", {{"sine", Wave::sine},
                                              {"square", Wave::square},
                                              {"saw", Wave::saw},
                                              {"triangle", Wave::triangle},
                                              {"white", Wave::white},
                                              {"pink", Wave::pink},
                                              {"brown", Wave::brown},
                                              {"crackle", Wave::crackle}});
    s.wave = wave.value_or(Wave::sine);
    const bool tonal = !wave || IsTonal(*wave);
    if (tonal) {
        s.frequencyHz =
            role == VoiceRole::layer ? f.Number("frequency", kFrequency) : f.OptionalNumber("frequency", kFrequency);
        s.slideSemitones = f.Number("slide_semitones", 0.0f, kSemitones);
        s.slideSeconds = f.OptionalNumber("slide_time", kPositiveSeconds);
        s.vibratoHz = f.Number("vibrato_rate", 0.0f, Range{0.0, 40.0});
        s.vibratoSemitones = f.Number("vibrato_depth", 0.0f, Range{0.0, 12.0});
        s.fmRatio = f.Number("fm_ratio", 0.0f, Range{0.0, 32.0});
        s.fmIndex = f.Number("fm_index", 0.0f, Range{0.0, 50.0});
        s.fmIndexEnd = f.OptionalNumber("fm_index_end", Range{0.0, 50.0});
        if ((f.Has("fm_index") || f.Has("fm_index_end")) && !f.Has("fm_ratio")) {
            errors.Add(f.Path("fm_ratio"), "missing (fm_index needs a modulator ratio)");
        }
        if (s.wave == Wave::square) {
            s.duty = f.Number("duty", 0.5f, Range{0.01, 0.99});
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
            s.densityPerSecond = f.Number("density", Range{0.0, 20000.0, true}).value_or(1.0f);
        } else {
            f.Forbid("density", "only crackle has a density");
        }
    }
    f.Finish();
    return s;
}

Envelope ReadEnvelope(const json& value, const std::string& path, RecipeErrors& errors) {
    JsonFields f(value, path, errors);
    Envelope e;
    const auto shape =
        f.Choice<Envelope::Shape>("shape", {{"adsr", Envelope::Shape::adsr}, {"exp", Envelope::Shape::exponential}});
    e.shape = shape.value_or(Envelope::Shape::adsr);
    e.attackSeconds = f.Number("attack", kSeconds).value_or(0.0f);
    if (e.shape == Envelope::Shape::adsr) {
        e.decaySeconds = f.Number("decay", kSeconds).value_or(0.0f);
        e.sustainLevel = f.Number("sustain", kUnit).value_or(0.0f);
        e.releaseSeconds = f.Number("release", kSeconds).value_or(0.0f);
    } else {
        e.decaySeconds = f.Number("decay", kPositiveSeconds).value_or(1.0f);
    }
    f.Finish();
    return e;
}

Filter ReadFilter(const json& value, const std::string& path, RecipeErrors& errors) {
    JsonFields f(value, path, errors);
    Filter filter;
    const auto type = f.Choice<Filter::Type>("type", {{"lowpass", Filter::Type::lowpass},
                                                      {"highpass", Filter::Type::highpass},
                                                      {"bandpass", Filter::Type::bandpass},
                                                      {"lowpass1", Filter::Type::lowpass1},
                                                      {"highpass1", Filter::Type::highpass1}});
    filter.type = type.value_or(Filter::Type::lowpass);
    filter.cutoffHz = f.Number("cutoff", kFrequency).value_or(1000.0f);
    filter.cutoffEndHz = f.OptionalNumber("cutoff_end", kFrequency);
    if (filter.type == Filter::Type::lowpass1 || filter.type == Filter::Type::highpass1) {
        f.Forbid("q", "one-pole filters have no resonance");
    } else {
        filter.q = f.Number("q", 0.7071f, Range{0.1, 40.0});
    }
    f.Finish();
    return filter;
}

void ReadRepeat(const json& value, const std::string& path, Voice& voice, RecipeErrors& errors) {
    JsonFields f(value, path, errors);
    voice.repeatCount = f.Integer("count", 1, 64).value_or(1);
    voice.repeatIntervalSeconds = f.Number("interval", kPositiveSeconds).value_or(0.1f);
    voice.repeatGain = f.Number("gain", 1.0f, kGain);
    voice.repeatSemitones = f.Number("semitones", 0.0f, kSemitones);
    f.Finish();
}

Voice ReadVoice(const json& value, const std::string& path, VoiceRole role, std::uint32_t defaultSeed,
                RecipeErrors& errors) {
    JsonFields f(value, path, errors);
    Voice v;
    if (role == VoiceRole::layer) {
        v.startSeconds = f.Number("start", 0.0f, kSeconds);
        v.durationSeconds = f.Number("duration", kPositiveSeconds).value_or(0.1f);
        if (const json* repeat = f.Object("repeat", false)) ReadRepeat(*repeat, f.Path("repeat"), v, errors);
    } else {
        f.Forbid("start", "instruments are started by the notes of their patterns");
        f.Forbid("duration", "a note's length comes from its pattern");
        f.Forbid("repeat", "instruments repeat through their patterns");
    }
    v.gain = f.Number("gain", 1.0f, kGain);
    v.pan = f.Number("pan", 0.0f, kPan);
    v.drive = f.Number("drive", 0.0f, Range{0.0, 50.0});
    v.reverbSend = f.Number("reverb_send", 1.0f, kUnit);
    v.delaySend = f.Number("delay_send", 1.0f, kUnit);
    v.seed = static_cast<std::uint32_t>(f.Integer("seed", static_cast<int>(defaultSeed), 0, 1 << 30));
    if (const json* source = f.Object("source", true)) v.source = ReadSource(*source, f.Path("source"), role, errors);
    if (const json* envelope = f.Object("envelope", true)) {
        v.envelope = ReadEnvelope(*envelope, f.Path("envelope"), errors);
    }
    if (const json* filters = f.Array("filters", false)) {
        for (std::size_t i = 0; i < filters->size(); ++i) {
            v.filters.push_back(ReadFilter((*filters)[i], fmt::format("{}[{}]", f.Path("filters"), i), errors));
        }
    }
    f.Finish();
    return v;
}

// One step token: "." rest, "-" holds the previous note, "x" a hit at the instrument's own frequency, or notes
// joined by "+" ("C4+E4+G4"); any of the sounding ones may end in ":velocity".
bool ReadStep(std::string_view token, const Voice& instrument, NoteEvent& event, std::string& problem) {
    std::string_view notes = token;
    if (auto colon = token.find(':'); colon != std::string_view::npos) {
        notes = token.substr(0, colon);
        const std::string velocity(token.substr(colon + 1));
        char* end = nullptr;
        const double v = std::strtod(velocity.c_str(), &end);
        if (velocity.empty() || *end != '\0' || !(v > 0.0 && v <= 4.0)) {
            problem = "velocity must be a number above 0 and at most 4";
            return false;
        }
        event.velocity = static_cast<float>(v);
    }
    const bool tonal = IsTonal(instrument.source.wave);
    if (notes == "x") {
        if (tonal && !instrument.source.frequencyHz) {
            problem = "a hit needs the instrument to have a frequency";
            return false;
        }
        return true;
    }
    if (!tonal) {
        problem = "a noise instrument plays hits (\"x\"), not notes";
        return false;
    }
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

// Steps may be one string or an array of strings (one a bar, for readability); "|" is ignored.
std::vector<std::string> ReadStepTokens(const json& steps, const std::string& path, RecipeErrors& errors) {
    std::string text;
    if (steps.is_string()) {
        text = steps.get<std::string>();
    } else if (steps.is_array()) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (!steps[i].is_string()) {
                errors.Add(fmt::format("{}[{}]", path, i), "expected a string of steps");
                continue;
            }
            text += ' ' + steps[i].get<std::string>();
        }
    } else {
        errors.Add(path, "expected a string of steps or an array of them");
    }
    std::vector<std::string> tokens;
    std::istringstream stream(text);
    for (std::string token; stream >> token;) {
        if (token != "|") tokens.push_back(token);
    }
    return tokens;
}

Pattern ReadPattern(const json& value, const std::string& path, const Music& music, RecipeErrors& errors) {
    JsonFields f(value, path, errors);
    Pattern pattern;
    const std::optional<std::string> instrumentName = f.String("instrument");
    const Voice* instrument = nullptr;
    if (instrumentName) {
        pattern.instrument = *instrumentName;
        auto it = music.instruments.find(*instrumentName);
        if (it == music.instruments.end()) {
            errors.Add(f.Path("instrument"), fmt::format("no instrument named \"{}\"", *instrumentName));
        } else {
            instrument = &it->second;
        }
    }
    if (const json* steps = f.Value("steps", true)) {
        const std::vector<std::string> tokens = ReadStepTokens(*steps, f.Path("steps"), errors);
        pattern.lengthSteps = static_cast<int>(tokens.size());
        if (tokens.empty()) errors.Add(f.Path("steps"), "a pattern needs at least one step");
        bool sounding = false;  // the previous step started or held a note, so "-" may hold it on
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const std::string& token = tokens[i];
            if (token == ".") {
                sounding = false;
                continue;
            }
            if (token == "-") {
                if (!sounding) {
                    errors.Add(f.Path("steps"),
                               fmt::format("step {}: \"-\" holds a note, but no note sounds before it", i + 1));
                } else {
                    NoteEvent& last = pattern.events.back();
                    last.lengthSteps = static_cast<int>(i) - last.step + 1;
                }
                continue;
            }
            NoteEvent event;
            event.step = static_cast<int>(i);
            std::string problem;
            if (instrument && !ReadStep(token, *instrument, event, problem)) {
                errors.Add(f.Path("steps"), fmt::format("step {} \"{}\": {}", i + 1, token, problem));
            }
            pattern.events.push_back(std::move(event));
            sounding = true;
        }
    }
    f.Finish();
    return pattern;
}

Section ReadSection(const json& value, const std::string& path, const Music& music, RecipeErrors& errors) {
    JsonFields f(value, path, errors);
    Section section;
    if (const json* patterns = f.Array("patterns", true)) {
        if (patterns->empty()) errors.Add(f.Path("patterns"), "a section needs at least one pattern");
        for (std::size_t i = 0; i < patterns->size(); ++i) {
            const json& name = (*patterns)[i];
            const std::string namePath = fmt::format("{}[{}]", f.Path("patterns"), i);
            if (!name.is_string()) {
                errors.Add(namePath, "expected a pattern name");
            } else if (!music.patterns.contains(name.get<std::string>())) {
                errors.Add(namePath, fmt::format("no pattern named \"{}\"", name.get<std::string>()));
            } else {
                section.patterns.push_back(name.get<std::string>());
            }
        }
    }
    section.repeat = f.Integer("repeat", 1, 1, 256);
    f.Finish();
    return section;
}

Music ReadMusic(const json& value, const std::string& path, RecipeErrors& errors) {
    JsonFields f(value, path, errors);
    Music music;
    music.bpm = f.Number("bpm", Range{20.0, 400.0}).value_or(120.0f);
    music.stepsPerBeat = f.Integer("steps_per_beat", 1, 16).value_or(4);
    music.gate = f.Number("gate", 0.9f, Range{0.0, 4.0, true});
    if (const json* instruments = f.Object("instruments", true)) {
        std::uint32_t seed = 1;
        for (const auto& item : instruments->items()) {
            music.instruments[item.key()] =
                ReadVoice(item.value(), f.Path("instruments." + item.key()), VoiceRole::instrument, seed++, errors);
        }
    }
    if (const json* patterns = f.Object("patterns", true)) {
        for (const auto& item : patterns->items()) {
            music.patterns[item.key()] = ReadPattern(item.value(), f.Path("patterns." + item.key()), music, errors);
        }
    }
    if (const json* song = f.Array("song", true)) {
        if (song->empty()) errors.Add(f.Path("song"), "a song needs at least one section");
        for (std::size_t i = 0; i < song->size(); ++i) {
            music.song.push_back(ReadSection((*song)[i], fmt::format("{}[{}]", f.Path("song"), i), music, errors));
        }
    }
    f.Finish();
    return music;
}

Delay ReadDelay(const json& value, const std::string& path, RecipeErrors& errors) {
    JsonFields f(value, path, errors);
    Delay d;
    d.timeSeconds = f.Number("time", Range{0.0, 4.0, true}).value_or(d.timeSeconds);
    // Feedback at or above 1 would grow without end.
    d.feedback = f.Number("feedback", Range{0.0, 0.95}).value_or(d.feedback);
    d.mix = f.Number("mix", kUnit).value_or(d.mix);
    f.Finish();
    return d;
}

Reverb ReadReverb(const json& value, const std::string& path, RecipeErrors& errors) {
    JsonFields f(value, path, errors);
    Reverb r;
    r.room = f.Number("room", kUnit).value_or(r.room);
    r.damping = f.Number("damping", kUnit).value_or(r.damping);
    r.mix = f.Number("mix", kUnit).value_or(r.mix);
    f.Finish();
    return r;
}

// Checks between fields, once each field is known to be well formed.
void CheckRecipe(const Recipe& recipe, RecipeErrors& errors) {
    for (std::size_t i = 0; i < recipe.voices.size(); ++i) {
        if (recipe.voices[i].startSeconds >= recipe.lengthSeconds) {
            errors.Add(fmt::format("voices[{}].start", i),
                       fmt::format("{} s is at or after the end of the clip ({} s)", recipe.voices[i].startSeconds,
                                   recipe.lengthSeconds));
        }
    }
    if (recipe.music) {
        const double songSeconds = recipe.music->SongSteps() * static_cast<double>(recipe.music->StepSeconds());
        // A loop whose length is not its song's would have a gap or a cut at the seam.
        if (std::fabs(songSeconds - recipe.lengthSeconds) > 0.001) {
            errors.Add("length", fmt::format("{} s, but the song lasts {:.3f} s", recipe.lengthSeconds, songSeconds));
        }
    }
}

RecipeLoadResult ReadRecipe(const json& root, const std::string& sourceName) {
    RecipeErrors errors(sourceName);
    JsonFields f(root, "", errors);
    Recipe recipe;
    recipe.name = std::filesystem::path(sourceName).stem().string();
    recipe.lengthSeconds = f.Number("length", Range{0.0, 300.0, true}).value_or(1.0f);
    recipe.channels = f.Integer("channels", 1, 2).value_or(1);
    recipe.peakDb = f.Number("peak_db", Range{-40.0, 0.0}).value_or(-1.0f);
    recipe.loop = f.Bool("loop", false);
    if (const json* voices = f.Array("voices", false)) {
        for (std::size_t i = 0; i < voices->size(); ++i) {
            recipe.voices.push_back(ReadVoice((*voices)[i], fmt::format("voices[{}]", i), VoiceRole::layer,
                                              static_cast<std::uint32_t>(i + 1), errors));
        }
    }
    if (const json* music = f.Object("music", false)) recipe.music = ReadMusic(*music, "music", errors);
    if (const json* delay = f.Object("delay", false)) recipe.delay = ReadDelay(*delay, "delay", errors);
    if (const json* reverb = f.Object("reverb", false)) recipe.reverb = ReadReverb(*reverb, "reverb", errors);
    if (f.valid() && recipe.voices.empty() && !recipe.music) {
        errors.Add("voices", "a recipe needs voices or music");
    }
    f.Finish();
    if (errors.empty()) CheckRecipe(recipe, errors);
    if (!errors.empty()) return {std::nullopt, errors.lines()};
    return {std::move(recipe), {}};
}

}  // namespace

RecipeLoadResult ParseRecipe(std::string_view jsonText, const std::string& sourceName) {
    json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) {
        // Parse again with exceptions for the library's description of where it went wrong.
        try {
            root = json::parse(jsonText);
        } catch (const json::parse_error& e) {
            return {std::nullopt, {fmt::format("{}: not valid JSON ({})", sourceName, e.what())}};
        }
    }
    return ReadRecipe(root, sourceName);
}

RecipeLoadResult LoadRecipeFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return {std::nullopt, {fmt::format("{}: cannot be read", file.string())}};
    std::ostringstream text;
    text << stream.rdbuf();
    return ParseRecipe(text.str(), file.string());
}

}  // namespace synth
