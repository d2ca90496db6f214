/*
 * Checks that the recipe parser fills in a complete recipe, and that it answers bad input with
 * messages naming the file and the field instead of a recipe. Most tests start from ValidRecipe,
 * change the JSON tree and pass it through Load, which turns it back into text so that the real
 * parsing path runs. The error table breaks one field per case; later tests cover several faults
 * at once, text that is not a recipe, an unreadable path, and damaged copies of a recipe from the
 * game's content.
 */
#include "tools/synth/RecipeLoader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/ContentFaults.hpp"

namespace synth {
namespace {

using nlohmann::json;
using testing::HasSubstr;

// The parser receives this as the name of the text, not as a file to open. It prefixes the error
// messages, and the recipe's own name, "sfx_test", comes from it.
constexpr const char* kSource = "sounds/sfx_test.json";

// A recipe that uses every part of the format; each error case below breaks one field of it.
json ValidRecipe() {
    // The timing values depend on each other. At 120 bpm with 2 steps per beat a step lasts 60 /
    // 120 / 2 = 0.25 s, so the four-step patterns fill the 1.0 s length exactly. Adding steps,
    // slowing the tempo or shortening the clip makes the song overrun, and the tests that need a
    // valid recipe then fail.
    return json::parse(R"({
    "length": 1.0, "channels": 2, "category": "music", "loudness_offset": -2, "loop": true,
    "voices": [{
      "duration": 0.5, "pan": -0.5,
      "source": { "wave": "sine", "frequency": 440, "slide_semitones": 12 },
      "envelope": { "shape": "adsr", "attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.1 },
      "filters": [{ "type": "lowpass", "cutoff": 2000, "cutoff_end": 500, "q": 2 },
                  { "type": "formant", "vowel": "a", "vowel_end": "o" }],
      "repeat": { "count": 2, "interval": 0.2 }
    }],
    "music": {
      "bpm": 120, "steps_per_beat": 2,
      "instruments": {
        "lead": { "source": { "wave": "square" }, "envelope": { "shape": "exp", "attack": 0, "decay": 0.3 } },
        "drum": { "source": { "wave": "white" }, "envelope": { "shape": "exp", "attack": 0, "decay": 0.1 } }
      },
      "patterns": {
        "a": { "instrument": "lead", "steps": "C4 - . E4+G4:0.5" },
        "b": { "instrument": "drum", "steps": ["x .", "x:0.5 x"] }
      },
      "song": [{ "patterns": ["a", "b"] }]
    },
    "delay": { "time": 0.25, "feedback": 0.3, "mix": 0.2 },
    "reverb": { "room": 0.5, "damping": 0.5, "mix": 0.2 }
  })");
}

RecipeLoadResult Load(const json& recipe) { return ParseRecipe(recipe.dump(), kSource); }

TEST(RecipeLoader, ReadsEveryPartOfAValidRecipe) {
    const RecipeLoadResult result = Load(ValidRecipe());
    // Stops here when parsing failed, since the reference below needs a recipe; the parser's
    // messages are printed to show why.
    ASSERT_TRUE(result.recipe) << testing::PrintToString(result.errors);
    const Recipe& r = *result.recipe;
    EXPECT_EQ(r.name, "sfx_test");
    EXPECT_EQ(r.LengthSamples(), kSampleRate);
    EXPECT_EQ(r.channels, 2);
    EXPECT_TRUE(r.loop);
    EXPECT_EQ(r.category, Category::music);
    EXPECT_FLOAT_EQ(r.loudnessOffsetLu, -2.0f);
    ASSERT_EQ(r.voices.size(), 1u);
    const Voice& v = r.voices[0];
    // The frequency is optional, so it is dereferenced; noise sources have none.
    EXPECT_FLOAT_EQ(*v.source.frequencyHz, 440.0f);
    EXPECT_FLOAT_EQ(v.source.slideSemitones, 12.0f);
    EXPECT_EQ(v.envelope.shape, Envelope::Shape::adsr);
    EXPECT_FLOAT_EQ(v.envelope.sustainLevel, 0.5f);
    ASSERT_EQ(v.filters.size(), 2u);
    EXPECT_EQ(v.filters[0].type, Filter::Type::lowpass);
    EXPECT_FLOAT_EQ(*v.filters[0].cutoffEndHz, 500.0f);
    EXPECT_EQ(v.filters[1].type, Filter::Type::formant);
    EXPECT_EQ(v.filters[1].vowel, Vowel::a);
    EXPECT_EQ(v.filters[1].vowelEnd, Vowel::o);
    EXPECT_EQ(v.repeatCount, 2);
    // Fields left out take their documented values.
    EXPECT_FLOAT_EQ(v.startSeconds, 0.0f);
    EXPECT_FLOAT_EQ(v.gain, 1.0f);

    ASSERT_TRUE(r.music);
    const Pattern& a = r.music->patterns.at("a");
    // The steps are "C4 - . E4+G4:0.5". The dash holds C4 for a second step, the dot is a rest,
    // and the chord falls on the fourth step, index 3, at half velocity. That makes four steps but
    // only two events.
    EXPECT_EQ(a.lengthSteps, 4);
    ASSERT_EQ(a.events.size(), 2u);
    EXPECT_EQ(a.events[0].step, 0);
    EXPECT_EQ(a.events[0].lengthSteps, 2);
    EXPECT_NEAR(a.events[0].frequenciesHz.at(0), 261.63f, 0.01f);
    EXPECT_EQ(a.events[1].step, 3);
    EXPECT_EQ(a.events[1].frequenciesHz.size(), 2u);
    EXPECT_FLOAT_EQ(a.events[1].velocity, 0.5f);
    const Pattern& b = r.music->patterns.at("b");
    // Steps given as an array are joined in order: "x ." and "x:0.5 x" make four steps with three
    // hits.
    EXPECT_EQ(b.lengthSteps, 4);
    EXPECT_EQ(b.events.size(), 3u);
    // A hit on a noise instrument carries no pitch, so its frequency list is empty.
    EXPECT_TRUE(b.events[0].frequenciesHz.empty());
    ASSERT_TRUE(r.delay);
    ASSERT_TRUE(r.reverb);
}

// One way to break the valid recipe. The pointer is a JSON pointer such as /voices/0/duration,
// while the expected text uses the parser's own notation, voices[0].duration, and leaves out the
// file name, which the test adds.
struct BadField {
    const char* what;
    const char* pointer;
    json value;  // null removes the field
    const char* expected;
};

class RecipeLoaderErrors : public testing::TestWithParam<BadField> {};

TEST_P(RecipeLoaderErrors, NameTheFileAndTheField) {
    const BadField& c = GetParam();
    // Each case gets a fresh copy, so no fault carries over into the next one.
    json recipe = ValidRecipe();
    const json::json_pointer pointer(c.pointer);
    if (c.value.is_null()) {
        // A field can only be erased through the object that holds it, so the pointer is split
        // into its parent and its last key.
        recipe[pointer.parent_pointer()].erase(pointer.back());
    } else {
        // Assigning through a pointer creates a key that is not there yet. The cases for misspelt
        // or misplaced fields, such as envelope/atack, rely on this.
        recipe[pointer] = c.value;
    }
    const RecipeLoadResult result = Load(recipe);
    EXPECT_FALSE(result.recipe);
    ASSERT_FALSE(result.errors.empty());
    // One broken field may cause further messages, so it is enough that one of them matches. The
    // expected text can be just the beginning of the message after the file name.
    EXPECT_THAT(result.errors, testing::Contains(HasSubstr(std::string(kSource) + ": " + c.expected)));
}

// Some cases sit right on a limit or need a sum. A voice starting at 1.0 s in a 1 s clip is
// refused, so the start must lie strictly before the end. At 100 bpm a step lasts 0.3 s and four
// of them 1.2 s, longer than the clip. Step numbers in messages count from 1: the bad note Q4 is
// reported as step 4, although the parsed event there has index 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeLoaderErrors,
    testing::Values(
        BadField{"missing length", "/length", nullptr, "length: missing"},
        BadField{"length as text", "/length", "long", "length: expected a number"},
        BadField{"three channels", "/channels", 3, "channels: must be from 1 to 2, is 3"},
        BadField{"fractional channels", "/channels", 1.5, "channels: expected an integer"},
        BadField{"unknown category", "/category", "loud", "category: unknown name \"loud\""},
        BadField{"missing category", "/category", nullptr, "category: missing"},
        BadField{"offset past the limit", "/loudness_offset", 20, "loudness_offset: must be from -12 to 12, is 20"},
        BadField{"loop as text", "/loop", "yes", "loop: expected true or false"},
        BadField{"source not an object", "/voices/0/source", 5, "voices[0].source: expected an object"},
        BadField{"missing envelope field", "/voices/0/envelope/attack", nullptr, "voices[0].envelope.attack: missing"},
        BadField{"misspelt field", "/voices/0/envelope/atack", 0.1, "voices[0].envelope.atack: unknown field"},
        BadField{"unknown wave", "/voices/0/source/wave", "sawtooth",
                 "voices[0].source.wave: unknown name \"sawtooth\""},
        BadField{"negative duration", "/voices/0/duration", -1,
                 "voices[0].duration: must be positive and at most 600, is -1"},
        BadField{"duty on a sine", "/voices/0/source/duty", 0.3, "voices[0].source.duty: only square"},
        BadField{"tone without frequency", "/voices/0/source/frequency", nullptr,
                 "voices[0].source.frequency: missing"},
        BadField{"pitched noise", "/voices/0/source/wave", "white", "voices[0].source.frequency: noise has no pitch"},
        BadField{"fm without ratio", "/voices/0/source/fm_index", 2, "voices[0].source.fm_ratio: missing"},
        BadField{"unknown filter", "/voices/0/filters/0/type", "notch",
                 "voices[0].filters[0].type: unknown name \"notch\""},
        BadField{"q on a one-pole", "/voices/0/filters/0/type", "lowpass1", "voices[0].filters[0].q: one-pole"},
        BadField{"unknown vowel", "/voices/0/filters/1/vowel", "y", "voices[0].filters[1].vowel: unknown name \"y\""},
        BadField{"formant without a vowel", "/voices/0/filters/1/vowel", nullptr,
                 "voices[0].filters[1].vowel: missing"},
        BadField{"formant with a cut-off", "/voices/0/filters/1/cutoff", 500,
                 "voices[0].filters[1].cutoff: a formant stage is set by its vowel"},
        BadField{"vowel on a low-pass", "/voices/0/filters/0/vowel", "a",
                 "voices[0].filters[0].vowel: only formant stages have a vowel"},
        BadField{"repeat without count", "/voices/0/repeat/count", nullptr, "voices[0].repeat.count: missing"},
        BadField{"voice after the end", "/voices/0/start", 1.0, "voices[0].start: 1 s is at or after the end"},
        BadField{"unknown instrument", "/music/patterns/a/instrument", "flute",
                 "music.patterns.a.instrument: no instrument named \"flute\""},
        BadField{"bad note", "/music/patterns/a/steps", "C4 - . Q4", "music.patterns.a.steps: step 4 \"Q4\""},
        BadField{"bad velocity", "/music/patterns/a/steps", "C4:loud - . E4", "music.patterns.a.steps: step 1"},
        BadField{"hold after a rest", "/music/patterns/a/steps", "C4 . - E4", "music.patterns.a.steps: step 3"},
        BadField{"hit on a pitchless tone", "/music/patterns/a/steps", "x - . E4",
                 "music.patterns.a.steps: step 1 \"x\": a hit needs"},
        BadField{"notes on noise", "/music/patterns/b/steps", "C4 . x x", "music.patterns.b.steps: step 1"},
        BadField{"steps not text", "/music/patterns/a/steps", 4, "music.patterns.a.steps: expected a string"},
        BadField{"unknown pattern", "/music/song/0/patterns/0", "c", "music.song[0].patterns[0]: no pattern"},
        BadField{"instrument with a start", "/music/instruments/lead/start", 0, "music.instruments.lead.start"},
        BadField{"song longer than the clip", "/music/bpm", 100, "length: 1 s, but the song lasts 1.200 s"},
        BadField{"runaway echo", "/delay/feedback", 1.0, "delay.feedback: must be from 0 to 0.95, is 1"},
        BadField{"reverb without mix", "/reverb/mix", nullptr, "reverb.mix: missing"}),
    [](const testing::TestParamInfo<BadField>& info) {
        // The test name is built from the description. GoogleTest does not accept spaces or
        // hyphens in it, so "q on a one-pole" becomes q_on_a_one_pole. Descriptions must still
        // differ after this replacement, because names within a suite have to be unique.
        std::string name = info.param.what;
        for (char& ch : name) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

// The three faults are of different kinds and in different sections: a missing field, an unknown
// name and a value out of range. Parsing has to go on past each of them to report the next.
TEST(RecipeLoader, ReportsEveryProblemNotJustTheFirst) {
    json recipe = ValidRecipe();
    recipe.erase("length");
    recipe["voices"][0]["source"]["wave"] = "sawtooth";
    recipe["reverb"]["room"] = 2;
    const RecipeLoadResult result = Load(recipe);
    EXPECT_FALSE(result.recipe);
    EXPECT_THAT(result.errors, testing::Contains(HasSubstr("length: missing")));
    EXPECT_THAT(result.errors, testing::Contains(HasSubstr("voices[0].source.wave")));
    EXPECT_THAT(result.errors, testing::Contains(HasSubstr("reverb.room")));
}

TEST(RecipeLoader, MalformedFilesNameTheFile) {
    // In turn: text cut off in the middle of a value, valid JSON whose root is an array, and an
    // object with its basic fields in order but nothing to play.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{ \"length\": ", "sounds/sfx_test.json: ends too early"},
        {"[1, 2]", "sounds/sfx_test.json: expected an object"},
        {"{ \"length\": 1, \"channels\": 1, \"category\": \"ui\" }", "sounds/sfx_test.json: voices: a recipe needs"}};
    for (const auto& c : cases) {
        const RecipeLoadResult result = ParseRecipe(c.text, kSource);
        EXPECT_FALSE(result.recipe) << c.text;
        EXPECT_THAT(result.errors, testing::Contains(HasSubstr(c.expected))) << c.text;
    }
    // This goes through the loader that opens the file itself. An unreadable file must give
    // exactly one message, with no parse errors on top of it.
    const RecipeLoadResult missing = LoadRecipeFile("/nonexistent/sfx_none.json");
    EXPECT_FALSE(missing.recipe);
    EXPECT_THAT(missing.errors, testing::ElementsAre(HasSubstr("/nonexistent/sfx_none.json: cannot be read")));
}

TEST(RecipeLoader, MalformedCopiesOfARealRecipeAreRejectedWithFileAndField) {
    using contentfaults::With;
    // A shipped recipe serves as the base here, so edits to that file can affect this test: it
    // must keep a first voice with a duration and a source wave.
    const std::string valid =
        contentfaults::ReadText(std::filesystem::path(SPEARSTAND_CONTENT_DIR_DEFAULT) / "sounds" / "sfx_axe.json");
    // The general document faults come first, and the ones specific to recipes are added to them.
    // Each fault holds a label, the damaged text, the field to be named and part of the message.
    std::vector<contentfaults::Fault> faults = contentfaults::DocumentFaults(valid);
    faults.insert(
        faults.end(),
        {
            {"missing field", contentfaults::Without(valid, "/voices/0/duration"), "voices[0].duration", "missing"},
            {"wrong type", With(valid, "/channels", "1"), "channels", "expected an integer"},
            {"unknown key", With(valid, "/voices/0/gian", 1), "voices[0].gian", "unknown field"},
            {"bad wave name", With(valid, "/voices/0/source/wave", "sawtooth"), "voices[0].source.wave",
             "unknown name \"sawtooth\""},
            {"huge array", contentfaults::WithHugeArray(valid, "/voices", 5000), "voices",
             "has 5000 elements, at most"},
        });
    // The shared helper works with any parser, so the lambda tells it what counts as acceptance
    // here: a result that holds a recipe.
    contentfaults::ExpectRejected(faults, "sounds/sfx_axe.json", ParseRecipe,
                                  [](const RecipeLoadResult& r) { return r.recipe.has_value(); });
}

}  // namespace
}  // namespace synth
