/*
 * Turns score JSON into a checked Score, or into error lines and no score. Text from a file or a
 * caller is parsed and handed to ReadScore, which walks the document through one shared JsonReader
 * that gathers problems instead of stopping at the first. Instruments are read before patterns and
 * patterns before the song, because each stage looks up names stored by the one before. Whether a
 * score comes back is decided at the very end, from the state of that reader.
 */
#include "tools/score/ScoreLoader.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/system/JsonObject.hpp"
#include "tools/synth/NoteName.hpp"
#include "tools/synth/StepTokens.hpp"

namespace score {
namespace {

using engine::JsonObject;
using engine::JsonReader;
using engine::Presence;
using json = engine::Json;

constexpr Presence kOptional = Presence::Optional;
// Upper limit handed to the reader for a pattern's steps, a section's patterns and the song's
// sections.
constexpr std::size_t kMaxList = 512;
constexpr int kPercussionChannel = 9;

struct Drum {
    std::string_view name;
    int key;
};
constexpr Drum kDrums[] = {{"kick", 36},   {"side", 37}, {"snare", 38},   {"clap", 39},   {"hat", 42},
                           {"pedal", 44},  {"open", 46}, {"tomlow", 45},  {"tommid", 47}, {"tomhigh", 50},
                           {"crash", 49},  {"ride", 51}, {"tamb", 54},    {"bongo", 60},  {"conga", 63},
                           {"shaker", 70}, {"wood", 76}, {"triangle", 81}};

// Goes from the pitch in Hz back to a key: 440 Hz gives 69, and 261.63 Hz lies nine semitones
// lower and gives 60. Rounding absorbs the small error of the float frequency.
std::optional<int> MidiKey(std::string_view name) {
    const std::optional<float> hz = synth::NoteFrequency(name);
    if (!hz) return std::nullopt;
    return static_cast<int>(std::lround(69.0 + 12.0 * std::log2(*hz / 440.0)));
}

// One step token: "." rest, "-" holds the note before, or keys joined by "+" (notes "C4", "F#3"; drum names on the
// percussion channel), optionally ending in ":velocity" (0..1).
bool ReadStep(std::string_view token, bool percussion, Note& note, std::string& problem) {
    std::string_view keys = token;
    if (auto colon = token.find(':'); colon != std::string_view::npos) {
        keys = token.substr(0, colon);
        // Copied because strtod needs a terminated string, which a view into the token does not
        // promise.
        const std::string velocity(token.substr(colon + 1));
        char* end = nullptr;
        const double v = std::strtod(velocity.c_str(), &end);
        // An empty text would leave end on the terminator and look fully read, hence its own test.
        // Negating the whole range also turns down NaN, which fails both comparisons.
        if (velocity.empty() || *end != '\0' || !(v > 0.0 && v <= 1.0)) {
            problem = "velocity must be a number above 0 and at most 1";
            return false;
        }
        // A velocity of 1 becomes 127, and 0.5 gives 63.5, which lround takes up to 64.
        note.velocity = static_cast<int>(std::lround(v * 127.0));
    }
    while (!keys.empty()) {
        const auto plus = keys.find('+');
        const std::string_view name = keys.substr(0, plus);
        // An unknown drum arrives as -1 inside a filled optional, while an unknown note arrives as
        // an empty one, so the test below needs both the empty case and the range.
        const std::optional<int> key = percussion ? std::optional<int>(DrumKey(name)) : MidiKey(name);
        if (!key || *key < 0 || *key > 127) {
            problem = percussion ? fmt::format("\"{}\" is not a drum, a rest \".\" or a hold \"-\"", name)
                                 : fmt::format("\"{}\" is not a note, a rest \".\" or a hold \"-\"", name);
            return false;
        }
        note.keys.push_back(*key);
        keys = plus == std::string_view::npos ? std::string_view{} : keys.substr(plus + 1);
    }
    // A token such as ":0.5" has nothing before the colon, so the loop above never runs and no key
    // is added.
    if (note.keys.empty()) {
        problem = "no note before the velocity";
        return false;
    }
    return true;
}

Instrument ReadInstrument(JsonReader& in, const json& value, const std::string& path) {
    JsonObject f = in.Object(value, path);
    Instrument i;
    f.Int("channel", i.channel, {0, 15});
    // The renderer sends no program change on the percussion channel, so a kit may leave the
    // program out, while other parts must name one.
    if (i.channel == kPercussionChannel) {
        f.Int("program", i.program, {0, 127}, kOptional);
    } else {
        f.Int("program", i.program, {0, 127});
    }
    f.Int("volume", i.volume, {0, 127}, kOptional);
    f.Int("pan", i.pan, {0, 127}, kOptional);
    f.Int("reverb", i.reverb, {0, 127}, kOptional);
    f.Int("chorus", i.chorus, {0, 127}, kOptional);
    f.RejectUnread();
    return i;
}

// Needs s.instruments to be filled, since the instrument's channel decides whether tokens are read
// as drums or notes. Each token takes one step: the tokens C4, -, ., E4 give a pattern of 4 steps
// with a 2-step note at step 0 and a 1-step note at step 3.
Pattern ReadPattern(JsonReader& in, const json& value, const std::string& path, const Score& s) {
    JsonObject f = in.Object(value, path);
    Pattern pattern;
    bool percussion = false;
    bool known = false;
    if (f.String("instrument", pattern.instrument)) {
        if (auto it = s.instruments.find(pattern.instrument); it == s.instruments.end()) {
            in.Error(f.Path("instrument"), fmt::format("no instrument named \"{}\"", pattern.instrument));
        } else {
            known = true;
            percussion = it->second.channel == kPercussionChannel;
        }
    }
    if (const json* steps = f.Value("steps")) {
        const std::vector<std::string> tokens = synth::ReadStepTokens(in, *steps, f.Path("steps"), kMaxList);
        pattern.lengthSteps = static_cast<int>(tokens.size());
        // The renderer repeats a pattern by advancing lengthSteps at a time, so a length of 0
        // beside a longer pattern would keep it looping forever.
        if (tokens.empty()) in.Error(f.Path("steps"), "a pattern needs at least one step");
        // True while the latest step belongs to a note. It also guarantees that notes is not empty
        // when a hold reaches for back().
        bool sounding = false;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const std::string& token = tokens[i];
            if (token == ".") {
                sounding = false;
            } else if (token == "-") {
                if (!sounding) {
                    in.Error(f.Path("steps"), fmt::format("step {}: \"-\" holds a note, but none sounds", i + 1));
                } else {
                    // Worked out from the note's own step: a note at step 4 held through steps 5
                    // and 6 grows to 2 and then 3.
                    pattern.notes.back().lengthSteps = static_cast<int>(i) - pattern.notes.back().step + 1;
                }
            } else {
                Note note;
                note.step = static_cast<int>(i);
                std::string problem;
                // With an unknown instrument the tokens cannot be told apart as drums or notes, so
                // they go unparsed rather than raise an error each.
                if (known && !ReadStep(token, percussion, note, problem)) {
                    in.Error(f.Path("steps"), fmt::format("step {} \"{}\": {}", i + 1, token, problem));
                }
                // A note that failed to parse is still added, so that holds after it are not
                // reported as well. The error already recorded keeps the score from being
                // returned.
                pattern.notes.push_back(std::move(note));
                sounding = true;
            }
        }
    }
    f.RejectUnread();
    return pattern;
}

Section ReadSection(JsonReader& in, const json& value, const std::string& path, const Score& s) {
    JsonObject f = in.Object(value, path);
    Section section;
    if (const json* patterns = f.Array("patterns", Presence::Required, kMaxList)) {
        if (patterns->empty()) in.Error(f.Path("patterns"), "a section needs at least one pattern");
        for (std::size_t i = 0; i < patterns->size(); ++i) {
            const std::string namePath = JsonReader::Index(f.Path("patterns"), i);
            std::string name;
            if (!in.String((*patterns)[i], namePath, name)) continue;
            // Only names that exist are kept, which lets the renderer fetch patterns with at()
            // without a throw.
            if (!s.patterns.contains(name)) {
                in.Error(namePath, fmt::format("no pattern named \"{}\"", name));
            } else {
                section.patterns.push_back(name);
            }
        }
    }
    f.Int("repeat", section.repeat, {1, 64}, kOptional);
    f.RejectUnread();
    return section;
}

ScoreLoadResult ReadScore(JsonReader& in, const json& root, const std::string& sourceName) {
    JsonObject f = in.Object(root, "");
    Score s;
    // The path content/music/music_menu_1.json gives the name music_menu_1.
    s.name = std::filesystem::path(sourceName).stem().string();
    f.Number("bpm", s.bpm, {20.0, 300.0});
    f.Int("steps_per_beat", s.stepsPerBeat, {1, 8});
    f.Number("gate", s.gate, {0.05, 1.0}, kOptional);
    f.Number("tail", s.tailSeconds, {0.0, 20.0}, kOptional);
    f.Number("loudness_offset", s.loudnessOffsetLu, {-12.0, 12.0}, kOptional);
    if (JsonObject instruments = f.Object("instruments"); instruments.valid()) {
        for (const auto& item : instruments.json()->items()) {
            s.instruments[item.key()] = ReadInstrument(in, item.value(), instruments.Path(item.key()));
        }
    }
    if (JsonObject patterns = f.Object("patterns"); patterns.valid()) {
        for (const auto& item : patterns.json()->items()) {
            s.patterns[item.key()] = ReadPattern(in, item.value(), patterns.Path(item.key()), s);
        }
    }
    if (const json* song = f.Array("song", Presence::Required, kMaxList)) {
        if (song->empty()) in.Error(f.Path("song"), "a song needs at least one section");
        for (std::size_t i = 0; i < song->size(); ++i) {
            s.song.push_back(ReadSection(in, (*song)[i], JsonReader::Index(f.Path("song"), i), s));
        }
    }
    f.RejectUnread();
    // Asked only after the whole document has been walked, so one run lists problems from all its
    // parts.
    if (!in.ok()) return {std::nullopt, in.TakeErrorLines()};
    return {std::move(s), {}};
}

}  // namespace

int DrumKey(std::string_view name) {
    for (const Drum& drum : kDrums) {
        if (drum.name == name) return drum.key;
    }
    return -1;
}

ScoreLoadResult ParseScore(std::string_view jsonText, const std::string& sourceName) {
    JsonReader in(sourceName);
    json root;
    if (!in.Parse(jsonText, root)) return {std::nullopt, in.TakeErrorLines()};
    return ReadScore(in, root, sourceName);
}

// The reader here only fetches the text. ParseScore makes a new one under the same name, so
// messages from both stages point to the same file.
ScoreLoadResult LoadScoreFile(const std::filesystem::path& file) {
    JsonReader in(file.string());
    std::string text;
    if (!in.ReadFile(file, text)) return {std::nullopt, in.TakeErrorLines()};
    return ParseScore(text, file.string());
}

}  // namespace score
