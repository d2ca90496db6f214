/*
 * Feeds JSON text and files to the background loader and checks both outcomes: a background with
 * its fields filled in, or a list of errors that carry a file, a field path and a message. Parse
 * works on text and takes the file name that its errors report, so most cases need nothing on
 * disk. Whether a sprite exists is a separate pass, CheckSprites, which asks a predicate given by
 * the caller; parsing therefore accepts made-up sprite names. Field paths such as
 * layers[1].sortingOrder are compared exactly, so changing their spelling breaks these tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/background/BackgroundLoader.hpp"
#include "tests/ContentFaults.hpp"

namespace game {
namespace {

// The first layer leaves out driftSpeed and the second sets it, which covers both the default and
// a given value. The sprite check further down also uses this text and relies on cloud being layer
// 1.
constexpr const char* kGood = R"({
  "name": "meadow",
  "clearColor": "#4FA8EA",
  "layers": [
    {"sprite": "sky", "sortingOrder": -1000, "position": [0, 0]},
    {"sprite": "cloud", "sortingOrder": -985, "position": [-8.5, 4.3], "driftSpeed": 0.25}
  ]
})";

TEST(BackgroundLoader, ReadsEveryField) {
    const auto result = BackgroundLoader::Parse(kGood, "bgs/bg_test.json");
    // The streamed message is evaluated only when the assertion fails, which is when the list has
    // a first element to print.
    ASSERT_TRUE(result.errors.empty()) << result.errors.front().ToString();
    ASSERT_TRUE(result.background);
    const BackgroundData& data = *result.background;
    EXPECT_EQ(data.name, "meadow");
    // The first pair of hex digits is red and the last is blue: 0x4F is 79, or about 0.310, and
    // 0xEA is 234, or about 0.918.
    EXPECT_NEAR(data.clearColor.r, 0x4F / 255.0f, 1e-4f);
    EXPECT_NEAR(data.clearColor.b, 0xEA / 255.0f, 1e-4f);
    ASSERT_EQ(data.layers.size(), 2u);
    EXPECT_EQ(data.layers[0].sprite, "sky");
    EXPECT_EQ(data.layers[0].sortingOrder, -1000);
    // An absent driftSpeed is not an error; it reads as 0, a layer that stands still.
    EXPECT_EQ(data.layers[0].driftSpeed, 0.0f);
    EXPECT_EQ(data.layers[1].sortingOrder, -985);
    EXPECT_FLOAT_EQ(data.layers[1].position.x, -8.5f);
    EXPECT_FLOAT_EQ(data.layers[1].position.y, 4.3f);
    EXPECT_FLOAT_EQ(data.layers[1].driftSpeed, 0.25f);
}

// One faulty document and the path its error must carry; an empty field means that the document as
// a whole is at fault.
struct BadCase {
    const char* what;
    const char* json;
    const char* field;
};

// After the first two rows each document has a single fault, so the expected path is unambiguous.
// The misspelt row also holds the correct sortingOrder, so the stray key is its only problem. An
// order of 0 is already too high, and −1.5 is refused rather than rounded. A position of the wrong
// length is reported on the position itself, but a wrong element is reported with its index.
constexpr BadCase kBadCases[] = {
    {"not json", R"({"name": )", ""},
    {"not an object", R"([1, 2])", ""},
    {"missing name",
     R"({"clearColor": "#000000", "layers": [{"sprite": "a", "sortingOrder": -1, "position": [0, 0]}]})", "name"},
    {"empty name",
     R"({"name": "", "clearColor": "#000000", "layers": [{"sprite": "a", "sortingOrder": -1, "position": [0, 0]}]})",
     "name"},
    {"bad colour",
     R"({"name": "n", "clearColor": "blue", "layers": [{"sprite": "a", "sortingOrder": -1, "position": [0, 0]}]})",
     "clearColor"},
    {"missing layers", R"({"name": "n", "clearColor": "#000000"})", "layers"},
    {"no layers", R"({"name": "n", "clearColor": "#000000", "layers": []})", "layers"},
    {"layer not an object", R"({"name": "n", "clearColor": "#000000", "layers": [3]})", "layers[0]"},
    {"layer in front of the characters",
     R"({"name": "n", "clearColor": "#000000", "layers": [{"sprite": "a", "sortingOrder": -1, "position": [0, 0]},
        {"sprite": "b", "sortingOrder": 0, "position": [0, 0]}]})",
     "layers[1].sortingOrder"},
    {"fractional order",
     R"({"name": "n", "clearColor": "#000000", "layers": [{"sprite": "a", "sortingOrder": -1.5, "position": [0, 0]}]})",
     "layers[0].sortingOrder"},
    {"missing order", R"({"name": "n", "clearColor": "#000000", "layers": [{"sprite": "a", "position": [0, 0]}]})",
     "layers[0].sortingOrder"},
    {"missing sprite",
     R"({"name": "n", "clearColor": "#000000", "layers": [{"sortingOrder": -1, "position": [0, 0]}]})",
     "layers[0].sprite"},
    {"sprite not a string",
     R"({"name": "n", "clearColor": "#000000", "layers": [{"sprite": 4, "sortingOrder": -1, "position": [0, 0]}]})",
     "layers[0].sprite"},
    {"position of one number",
     R"({"name": "n", "clearColor": "#000000", "layers": [{"sprite": "a", "sortingOrder": -1, "position": [0]}]})",
     "layers[0].position"},
    {"position of text",
     R"({"name": "n", "clearColor": "#000000", "layers": [{"sprite": "a", "sortingOrder": -1, "position": ["0", 1]}]})",
     "layers[0].position[0]"},
    {"negative drift",
     R"({"name": "n", "clearColor": "#000000", "layers": [{"sprite": "a", "sortingOrder": -1, "position": [0, 0], "driftSpeed": -1}]})",
     "layers[0].driftSpeed"},
    {"misspelt field",
     R"({"name": "n", "clearColor": "#000000", "layers": [{"sprite": "a", "sortingorder": -1, "sortingOrder": -1, "position": [0, 0]}]})",
     "layers[0].sortingorder"},
    {"unknown top-level field",
     R"({"name": "n", "colour": "#000000", "clearColor": "#000000", "layers": [{"sprite": "a", "sortingOrder": -1, "position": [0, 0]}]})",
     "colour"},
};

TEST(BackgroundLoader, BadFilesNameTheFileAndTheField) {
    for (const BadCase& bad : kBadCases) {
        SCOPED_TRACE(bad.what);
        const auto result = BackgroundLoader::Parse(bad.json, "bgs/bg_bad.json");
        EXPECT_FALSE(result.background);
        ASSERT_FALSE(result.errors.empty());
        bool named = false;
        // Every error must name the file, but only one of them has to match the field, so a fault
        // may cause further errors without failing the case.
        for (const ContentError& error : result.errors) {
            EXPECT_EQ(error.file, "bgs/bg_bad.json");
            if (error.field == bad.field) named = true;
        }
        EXPECT_TRUE(named) << "first error: " << result.errors.front().ToString();
        EXPECT_NE(result.errors.front().ToString().find("bgs/bg_bad.json"), std::string::npos);
    }
}

TEST(BackgroundLoader, ReportsEveryProblemNotOnlyTheFirst) {
    const auto result = BackgroundLoader::Parse(
        R"({"name": 1, "clearColor": "#12", "layers": [{"sprite": "a", "sortingOrder": 5, "position": [0, 0]},
           {"sprite": "", "sortingOrder": -1, "position": 7}]})",
        "bgs/bg_many.json");
    std::vector<std::string> fields;
    for (const ContentError& error : result.errors) fields.push_back(error.field);
    // The whole list is compared, so an extra error or another order fails too. Top-level fields
    // come first, then the layers by index. The faults are a number as name, a colour that is too
    // short, an order of 5, an empty sprite and a position that is not an array.
    EXPECT_EQ(fields, (std::vector<std::string>{"name", "clearColor", "layers[0].sortingOrder", "layers[1].sprite",
                                                "layers[1].position"}));
}

TEST(BackgroundLoader, CheckSpritesNamesTheLayerWithAnUnknownSprite) {
    const auto result = BackgroundLoader::Parse(kGood, "bgs/bg_test.json");
    ASSERT_TRUE(result.background);
    // The predicate knows only sky, so layer 0 passes and the single error has to point at layer 1
    // and quote its sprite name.
    const auto errors = BackgroundLoader::CheckSprites(
        *result.background, [](std::string_view name) { return name == "sky"; }, "bgs/bg_test.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].field, "layers[1].sprite");
    EXPECT_NE(errors[0].message.find("cloud"), std::string::npos);
}

TEST(BackgroundLoader, FileForTakesOnlyPlainNames) {
    EXPECT_TRUE(BackgroundLoader::FileFor("bg_3"));
    EXPECT_EQ(BackgroundLoader::FileFor("bg_3")->filename(), "bg_3.json");
    // Separators, dots, spaces and the empty string are all refused. The name with .json is
    // refused as well, because FileFor adds the extension itself.
    for (const char* unsafe : {"", "../catalogue", "bg_1/../bg_2", "/etc/passwd", "bg 1", "bg_1.json"}) {
        EXPECT_FALSE(BackgroundLoader::FileFor(unsafe)) << unsafe;
    }
}

TEST(BackgroundLoader, AnUnreadableFileIsOneErrorNamingIt) {
    const auto result = BackgroundLoader::LoadFile("/nonexistent/bgs/bg_5.json");
    EXPECT_FALSE(result.background);
    ASSERT_EQ(result.errors.size(), 1u);
    // The check looks for the file name inside the reported path, so it does not fix how much of
    // the folder the error shows.
    EXPECT_NE(result.errors[0].file.find("bg_5.json"), std::string::npos);
}

TEST(BackgroundLoader, MalformedCopiesOfARealBackgroundAreRejectedWithFileAndField) {
    using contentfaults::With;
    // Starting from a real content file means that each fault is the one thing wrong in a document
    // that otherwise has the full shape of a background.
    const std::string valid = contentfaults::ReadText(BackgroundLoader::Folder() / "bg_1.json");
    std::vector<contentfaults::Fault> faults = contentfaults::DocumentFaults(valid);
    // These faults are specific to backgrounds and join the general document faults. Each gives a
    // label, the damaged text, the expected field path and a part of the expected message. The
    // edit location uses slashes, as in /layers/0/sprite, while the error writes the same place as
    // layers[0].sprite. The order "-5" is text rather than a number, so it must fail by type
    // although its value would be in range.
    faults.insert(
        faults.end(),
        {
            {"missing field", contentfaults::Without(valid, "/layers/0/sprite"), "layers[0].sprite", "missing"},
            {"wrong type", With(valid, "/layers/0/sortingOrder", "-5"), "layers[0].sortingOrder",
             "expected an integer"},
            {"unknown key", With(valid, "/layers/0/drift", 1), "layers[0].drift", "unknown field"},
            {"bad colour name", With(valid, "/clearColor", "sky blue"), "clearColor", "expected a colour"},
            {"huge array", contentfaults::WithHugeArray(valid, "/layers", 5000), "layers",
             "has 5000 elements, at most"},
        });
    // The lambda tells the shared helper whether a result still holds a background, since the
    // helper cannot know the name of that member.
    contentfaults::ExpectRejected(faults, "bgs/bg_1.json", BackgroundLoader::Parse,
                                  [](const BackgroundLoader::Result& r) { return r.background.has_value(); });
}

}  // namespace
}  // namespace game
