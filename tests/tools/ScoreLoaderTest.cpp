/*
 * Checks how score JSON becomes a Score, and how faults in it are reported. ValidScore supplies a
 * complete document; one test reads each kind of value back from it, and the parameterized test
 * breaks one field at a time and looks for an error that names the source and the field. Load
 * turns the document back into text, so parsing is exercised too. The last tests go through
 * LoadScoreFile, with the real content folder and with a path that does not exist.
 */
#include "tools/score/ScoreLoader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace score {
namespace {

using nlohmann::json;
using testing::HasSubstr;

constexpr const char* kSource = "music/music_test.json";

// Parsed afresh on each call, so a test may change its copy. The steps appear both as a list of
// strings and as a single string, and the drums on channel 9 leave out the program, so these forms
// must stay valid.
json ValidScore() {
    return json::parse(R"({
    "bpm": 120, "steps_per_beat": 2, "gate": 0.8, "tail": 3, "loudness_offset": -1,
    "instruments": {
      "lute": { "channel": 0, "program": 24, "volume": 90, "pan": 40, "reverb": 50, "chorus": 10 },
      "drums": { "channel": 9 }
    },
    "patterns": {
      "tune": { "instrument": "lute", "steps": ["C4 - E4:0.5 .", "G3+C4+E4 - - -"] },
      "beat": { "instrument": "drums", "steps": "kick hat snare+hat hat" }
    },
    "song": [ { "patterns": ["tune", "beat"], "repeat": 2 }, { "patterns": ["beat"] } ]
  })");
}

ScoreLoadResult Load(const json& j) { return ParseScore(j.dump(), kSource); }

TEST(ScoreLoader, ReadsEveryPartOfAValidScore) {
    const ScoreLoadResult result = Load(ValidScore());
    ASSERT_TRUE(result.score) << testing::PrintToString(result.errors);
    const Score& s = *result.score;
    // The name is the stem of the source path, not a field of the JSON.
    EXPECT_EQ(s.name, "music_test");
    EXPECT_FLOAT_EQ(s.bpm, 120.0f);
    EXPECT_FLOAT_EQ(s.tailSeconds, 3.0f);
    EXPECT_FLOAT_EQ(s.loudnessOffsetLu, -1.0f);
    EXPECT_EQ(s.instruments.at("lute").program, 24);
    EXPECT_EQ(s.instruments.at("drums").channel, 9);
    const Pattern& tune = s.patterns.at("tune");
    // The two strings of four steps are joined into one run of eight.
    EXPECT_EQ(tune.lengthSteps, 8);
    ASSERT_EQ(tune.notes.size(), 3u);
    EXPECT_EQ(tune.notes[0].keys, std::vector<int>{60});  // C4 is middle C
    // A dash holds the note before it, so "C4 -" lasts two steps, and the chord with three dashes
    // lasts four.
    EXPECT_EQ(tune.notes[0].lengthSteps, 2);
    // Half of the full velocity 127 is 63.5, rounded up to 64.
    EXPECT_EQ(tune.notes[1].velocity, 64);
    EXPECT_EQ(tune.notes[2].keys, (std::vector<int>{55, 60, 64}));
    EXPECT_EQ(tune.notes[2].lengthSteps, 4);
    const Pattern& beat = s.patterns.at("beat");
    ASSERT_EQ(beat.notes.size(), 4u);
    EXPECT_EQ(beat.notes[0].keys, std::vector<int>{DrumKey("kick")});
    EXPECT_EQ(beat.notes[2].keys, (std::vector<int>{DrumKey("snare"), DrumKey("hat")}));
    // The first section lasts as long as its longest pattern, twice; the second one bar of the beat.
    EXPECT_EQ(s.SongSteps(), 8 * 2 + 4);
    // 60 s / 120 beats / 2 steps a beat = 0.25 s.
    EXPECT_DOUBLE_EQ(s.StepSeconds(), 0.25);
}

// The pointer is a JSON Pointer into the document, while expected uses the loader's own path
// style: "/song/0/patterns/0" is reported as "song[0].patterns[0]".
struct BadField {
    const char* what;
    const char* pointer;
    json value;  // null removes the field
    const char* expected;
};

class ScoreLoaderErrors : public testing::TestWithParam<BadField> {};

TEST_P(ScoreLoaderErrors, NameTheFileAndTheField) {
    const BadField& c = GetParam();
    json score = ValidScore();
    const json::json_pointer pointer(c.pointer);
    if (c.value.is_null()) {
        // Erases by key in the parent, so a null value works for members of objects, not for array
        // elements.
        score[pointer.parent_pointer()].erase(pointer.back());
    } else {
        // Assigning through a pointer creates a member that is absent, which is how the misspelt
        // "revreb" gets in beside the valid fields.
        score[pointer] = c.value;
    }
    const ScoreLoadResult result = Load(score);
    EXPECT_FALSE(result.score);
    // One matching message is enough; other errors may accompany it. Steps in these messages count
    // from 1, so "C4 H4" fails at step 2.
    EXPECT_THAT(result.errors, testing::Contains(HasSubstr(std::string(kSource) + ": " + c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreLoaderErrors,
    testing::Values(
        BadField{"missing tempo", "/bpm", nullptr, "bpm: missing"},
        BadField{"tempo out of range", "/bpm", 1000, "bpm: must be from 20 to 300, is 1000"},
        BadField{"channel past 15", "/instruments/lute/channel", 16, "instruments.lute.channel: must be from 0 to 15"},
        BadField{"program missing on a melodic channel", "/instruments/lute/program", nullptr,
                 "instruments.lute.program: missing"},
        BadField{"misspelt controller", "/instruments/lute/revreb", 40, "instruments.lute.revreb: unknown field"},
        BadField{"unknown instrument", "/patterns/tune/instrument", "harp",
                 "patterns.tune.instrument: no instrument named \"harp\""},
        BadField{"bad note", "/patterns/tune/steps", "C4 H4", "patterns.tune.steps: step 2 \"H4\""},
        BadField{"note on the drums", "/patterns/beat/steps", "kick C4", "patterns.beat.steps: step 2 \"C4\""},
        BadField{"velocity above one", "/patterns/tune/steps", "C4:1.5", "patterns.tune.steps: step 1"},
        BadField{"hold after a rest", "/patterns/tune/steps", "C4 . - E4", "patterns.tune.steps: step 3"},
        BadField{"empty pattern", "/patterns/tune/steps", "", "patterns.tune.steps: a pattern needs"},
        BadField{"unknown pattern", "/song/0/patterns/0", "chorus", "song[0].patterns[0]: no pattern named"},
        BadField{"empty song", "/song", json::array(), "song: a song needs at least one section"},
        BadField{"tail too long", "/tail", 60, "tail: must be from 0 to 20, is 60"}),
    [](const testing::TestParamInfo<BadField>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique: "channel past 15" becomes "channel_past_15".
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(ScoreLoader, EveryScoreInTheContentIsValid) {
    const std::filesystem::path folder = std::filesystem::path(SPEARSTAND_CONTENT_DIR_DEFAULT) / "music";
    int scores = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++scores;
        const ScoreLoadResult result = LoadScoreFile(entry.path());
        EXPECT_TRUE(result.score) << testing::PrintToString(result.errors);
    }
    // Without this count an empty folder would pass, since the loop would check nothing.
    EXPECT_GE(scores, 3);
}

TEST(ScoreLoader, AMissingFileIsNamed) {
    const ScoreLoadResult missing = LoadScoreFile("/nonexistent/music_none.json");
    EXPECT_FALSE(missing.score);
    // ElementsAre demands exactly one error, so an unreadable file must not also set off
    // complaints about missing fields.
    EXPECT_THAT(missing.errors, testing::ElementsAre(HasSubstr("/nonexistent/music_none.json: cannot be read")));
}

}  // namespace
}  // namespace score
