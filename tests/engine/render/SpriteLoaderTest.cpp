/*
 * Tests how sprite JSON becomes sprites: what the parser rejects and with which message, what it
 * accepts, and how the shapes turn into convex pieces with bounds relative to the pivot. Most
 * tests hand text straight to SpriteLibrary::Parse and look at its lists of errors and sprites.
 * Others write small files to a temporary folder to follow the path through LoadFile, LoadFolder
 * and the resource lookup by name. The global library and the content path are shared by the whole
 * process, so the test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Runtime.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Resources.hpp"
#include "tests/ContentFaults.hpp"

namespace {

using engine::SpriteLibrary;

// One broken document and the message it must cause. The expected text starts at the bare file
// name, without its folder, and is matched anywhere inside an error, so a change of wording in the
// parser shows up here.
struct BadFileCase {
    const char* label;
    const char* json;
    const char* expectedError;  // a substring of one reported error
};

// Every error names the file, the sprite and the field.
const BadFileCase kBadFiles[] = {
    {"not json", "{\"sprites\": {", "hats.json: ends too early"},
    {"no sprites object", "{\"sprite\": {}}", "hats.json: sprites: missing"},
    {"negative radius", R"({"sprites": {"hat": {"shapes": [
        {"type": "circle", "center": [0, 0], "radius": 0.1, "color": "#FFFFFF"},
        {"type": "circle", "center": [0, 0], "radius": 0.2, "color": "#FFFFFF"},
        {"type": "circle", "center": [0, 0.35], "radius": -0.05, "color": "#D4AF37"}]}}})",
     "hats.json: sprites.hat.shapes[2].radius: must be positive"},
    {"missing radius",
     R"({"sprites": {"hat": {"shapes": [{"type": "circle", "center": [0, 0], "color": "#FFFFFF"}]}}})",
     "hats.json: sprites.hat.shapes[0].radius: missing"},
    {"bad colour",
     R"({"sprites": {"hat": {"shapes": [{"type": "circle", "center": [0, 0], "radius": 1, "color": "red"}]}}})",
     "hats.json: sprites.hat.shapes[0].color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
    {"unknown type", R"({"sprites": {"hat": {"shapes": [{"type": "star", "color": "#FFFFFF"}]}}})",
     "hats.json: sprites.hat.shapes[0].type: unknown name \"star\" (expected one of polygon, circle, ellipse, capsule, "
     "roundrect, line)"},
    {"concave polygon", R"({"sprites": {"arrow": {"shapes": [{"type": "polygon", "color": "#FFFFFF",
        "points": [[0,0],[2,0],[1,0.5],[2,1],[0,1]]}]}}})",
     "hats.json: sprites.arrow.shapes[0].points: polygon is not convex"},
    {"self-crossing star", R"({"sprites": {"star": {"shapes": [{"type": "polygon", "color": "#FFFFFF",
        "points": [[0,1],[0.588,-0.809],[-0.951,0.309],[0.951,0.309],[-0.588,-0.809]]}]}}})",
     "hats.json: sprites.star.shapes[0].points: polygon is not convex"},
    {"two-point polygon",
     R"({"sprites": {"p": {"shapes": [{"type": "polygon", "color": "#FFFFFF", "points": [[0,0],[1,1]]}]}}})",
     "hats.json: sprites.p.shapes[0].points: expected at least 3 points"},
    {"collinear polygon",
     R"({"sprites": {"p": {"shapes": [{"type": "polygon", "color": "#FFFFFF", "points": [[0,0],[1,1],[2,2]]}]}}})",
     "hats.json: sprites.p.shapes[0].points: polygon has no area"},
    {"point not a pair",
     R"({"sprites": {"p": {"shapes": [{"type": "polygon", "color": "#FFFFFF", "points": [[0,0],[1,0],[1]]}]}}})",
     "hats.json: sprites.p.shapes[0].points[2]: expected [x, y]"},
    {"zero line width",
     R"({"sprites": {"l": {"shapes": [{"type": "line", "color": "#FFFFFF", "points": [[0,0],[1,0]], "width": 0}]}}})",
     "hats.json: sprites.l.shapes[0].width: must be positive"},
    {"closed not bool",
     R"({"sprites": {"l": {"shapes": [{"type": "line", "color": "#FFFFFF", "points": [[0,0],[1,0]], "width": 0.1, "closed": 1}]}}})",
     "hats.json: sprites.l.shapes[0].closed: expected true or false"},
    {"ellipse zero radius",
     R"({"sprites": {"e": {"shapes": [{"type": "ellipse", "color": "#FFFFFF", "center": [0,0], "radii": [0.3, 0]}]}}})",
     "hats.json: sprites.e.shapes[0].radii[1]: must be positive"},
    {"roundrect upside down",
     R"({"sprites": {"r": {"shapes": [{"type": "roundrect", "color": "#FFFFFF", "min": [0,0], "max": [1,-1], "radius": 0.1}]}}})",
     "hats.json: sprites.r.shapes[0].max: expected to lie above and to the right of min"},
    {"capsule missing end",
     R"({"sprites": {"c": {"shapes": [{"type": "capsule", "color": "#FFFFFF", "from": [0,0], "radius": 0.1}]}}})",
     "hats.json: sprites.c.shapes[0].to: missing"},
    {"misspelt field",
     R"({"sprites": {"c": {"shapes": [{"type": "circle", "color": "#FFFFFF", "center": [0,0], "radius": 0.1, "colour": "#000000"}]}}})",
     "hats.json: sprites.c.shapes[0].colour: unknown field"},
    {"bad pivot", R"({"sprites": {"c": {"pivot": [0], "shapes": []}}})", "hats.json: sprites.c.pivot: expected [x, y]"},
    {"shapes not an array", R"({"sprites": {"c": {"shapes": {}}}})", "hats.json: sprites.c.shapes: expected an array"},
};

class BadSpriteFile : public ::testing::TestWithParam<BadFileCase> {};

// A table document defines one sprite at most, and that one is broken, so no sprite may come out.
// The expected message may be any of the reported errors, but the first one must also begin with
// the full path that was handed in.
TEST_P(BadSpriteFile, IsRejectedWithAnErrorNamingFileSpriteAndField) {
    const BadFileCase& c = GetParam();
    const auto result = SpriteLibrary::Parse(c.json, "content/sprites/hats.json");
    // Fatal, because the lines below read errors[0], which needs at least one error.
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.sprites.empty());
    bool found = false;
    for (const std::string& e : result.errors) found = found || e.find(c.expectedError) != std::string::npos;
    EXPECT_TRUE(found) << "expected an error containing: " << c.expectedError << "\nfirst error: " << result.errors[0];
    // A reverse search from position 0 can match only at the very start, so the result 0 means
    // that the error begins with the path.
    EXPECT_EQ(result.errors[0].rfind("content/sprites/hats.json", 0), 0u) << result.errors[0];
}

INSTANTIATE_TEST_SUITE_P(Table, BadSpriteFile, ::testing::ValuesIn(kBadFiles), [](const auto& info) {
    std::string name = info.param.label;
    // Test names may hold only letters, digits and underscores, so "self-crossing star" becomes
    // self_crossing_star. Labels must still differ after this, or two cases would get the same
    // name. The cast is needed because isalnum is undefined for negative char values.
    for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// The bad sprite has a fault in each of its two shapes. Both must be reported, in shape order, so
// parsing may not stop at the first fault; the good sprite beside it must still be returned.
TEST(SpriteLoader, ReportsEveryProblemAndKeepsTheGoodSprites) {
    const auto result = SpriteLibrary::Parse(R"({"sprites": {
      "good": {"shapes": [{"type": "circle", "center": [0, 0], "radius": 0.5, "color": "#FF0000"}]},
      "bad": {"shapes": [{"type": "circle", "center": [0, 0], "radius": 0, "color": "#FF0000"},
                         {"type": "line", "points": [[0, 0]], "width": 0.1, "color": "#00FF00"}]}}})",
                                             "content/sprites/mixed.json");
    ASSERT_EQ(result.sprites.size(), 1u);
    EXPECT_EQ(result.sprites[0]->name(), "good");
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_NE(result.errors[0].find("sprites.bad.shapes[0].radius"), std::string::npos);
    EXPECT_NE(result.errors[1].find("sprites.bad.shapes[1].points: expected at least 2 points"), std::string::npos);
}

// The two polygons have the same four corners in opposite order, first counter-clockwise and then
// clockwise. Both must pass, so an author need not care about the direction, and the tessellation
// test checks that pieces come out counter-clockwise.
TEST(SpriteLoader, AcceptsEveryShapeOfTheFormatInEitherWinding) {
    const auto result = SpriteLibrary::Parse(R"({"sprites": {"hat_helmet_1": {
      "pivot": [0.0, 0.0],
      "shapes": [
        { "type": "polygon",   "points": [[-0.3,0],[0.3,0],[0.2,0.3],[-0.2,0.3]], "color": "#8A8F98" },
        { "type": "polygon",   "points": [[-0.2,0.3],[0.2,0.3],[0.3,0],[-0.3,0]], "color": "#8A8F98" },
        { "type": "circle",    "center": [0, 0.35], "radius": 0.05, "color": "#D4AF37" },
        { "type": "ellipse",   "center": [0, 0.1], "radii": [0.3, 0.12], "rotation": 0, "color": "#6B7079" },
        { "type": "capsule",   "from": [-0.2, 0], "to": [0.2, 0], "radius": 0.04, "color": "#55555580" },
        { "type": "roundrect", "min": [-0.3,-0.05], "max": [0.3, 0.02], "radius": 0.02, "color": "#444A52" },
        { "type": "line",      "points": [[-0.25,0.1],[0,0.25],[0.25,0.1]], "width": 0.03, "color": "#222222", "closed": false }
      ]}}})",
                                             "content/sprites/hats.json");
    ASSERT_TRUE(result.ok()) << result.errors[0];
    ASSERT_EQ(result.sprites.size(), 1u);
    const engine::Sprite& sprite = *result.sprites[0];
    EXPECT_EQ(sprite.shapes().size(), 7u);
    // Six filled shapes give one piece each; the open line of three points gives two segments.
    EXPECT_EQ(sprite.pieces().size(), 8u);
    // Index 4 is the capsule, the only colour here with eight digits: its last two, 80, are 128 of
    // 255, an alpha of about 0.502.
    EXPECT_FLOAT_EQ(sprite.shapes()[4].color.a, 0x80 / 255.0f);
}

TEST(SpriteLoader, RepeatedNamesAcrossFilesAreAnErrorAndTheFirstStays) {
    // The folder name is fixed, so it is emptied first: files left by an aborted run would change
    // the counts below.
    const auto folder = std::filesystem::temp_directory_path() / "spearstand_sprite_folder_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before the folder is loaded.
    std::ofstream(folder / "a.json")
        << R"({"sprites": {"shared": {"shapes": [{"type": "circle", "center": [0,0], "radius": 1, "color": "#FF0000"}]}}})";
    std::ofstream(folder / "b.json")
        << R"({"sprites": {"shared": {"shapes": [{"type": "circle", "center": [0,0], "radius": 2, "color": "#00FF00"}]},
                                                     "other": {"shapes": []}}})";
    std::ofstream(folder / "notes.txt") << "not a sprite file";
    SpriteLibrary library;
    const auto errors = library.LoadFolder(folder);
    // Exactly one error also shows that notes.txt was skipped, as its text is not JSON and would
    // have added another.
    ASSERT_EQ(errors.size(), 1u);
    // The blame falls on b.json, so the result depends on a.json being read first. The message has
    // to name both files, so that the author can find the two definitions.
    EXPECT_NE(errors[0].find("b.json: sprites.shared: name already defined in"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("a.json"), std::string::npos) << errors[0];
    ASSERT_TRUE(library.Find("shared"));
    // Radius 1 comes from a.json; 2 would mean the later file had replaced it.
    EXPECT_FLOAT_EQ(library.Find("shared")->shapes()[0].radius, 1.0f);
    // The clash costs b.json only the repeated name: its other sprite is kept, and a sprite with
    // an empty list of shapes is valid.
    EXPECT_TRUE(library.Find("other"));
    EXPECT_EQ(library.size(), 2u);
    std::filesystem::remove_all(folder);
}

TEST(SpriteLoader, GlobalLibraryLoadsContentAndServesResourcesByName) {
    const auto content = std::filesystem::temp_directory_path() / "spearstand_sprite_content_test";
    std::filesystem::remove_all(content);
    std::filesystem::create_directories(content / "sprites");
    std::ofstream(content / "sprites" / "weapons.json")
        << R"({"sprites": {"spear_flying": {"pivot": [1, 0], "shapes": [{"type": "polygon", "color": "#C0C0C0",
             "points": [[0,-0.05],[2.2,-0.05],[2.2,0.05],[0,0.05]]}]}}})";
    // Kept so that the path can be restored at the end; a later test reads the real hats.json
    // through it.
    const auto previous = engine::Application::contentPath();
    engine::Application::contentPath(content);
    // The library and the resource system are emptied before registering, so nothing from an
    // earlier test can answer the lookups below.
    SpriteLibrary::Global().Clear();
    engine::Resources::Reset();
    SpriteLibrary::RegisterResources();

    const auto sprite = engine::Resources::Load<engine::Sprite>("Sprites/spear_flying");
    ASSERT_TRUE(sprite);
    // Both routes must lead to one shared object, not to two equal copies.
    EXPECT_EQ(sprite.get(), engine::Sprite::Find("spear_flying").get());
    // The pivot sits at the object's position: bounds are relative to it.
    EXPECT_NEAR(sprite->bounds().min.x, -1.0f, 1e-5f);
    // The blade runs from x 0 to 2.2 and the pivot is at 1, so the bounds run from −1 to 1.2.
    EXPECT_NEAR(sprite->bounds().max.x, 1.2f, 1e-5f);
    EXPECT_NEAR(sprite->bounds().max.y, 0.05f, 1e-5f);
    // An unknown name gives an empty pointer, which callers can test for.
    EXPECT_FALSE(engine::Resources::Load<engine::Sprite>("Sprites/no_such_sprite"));

    engine::Application::contentPath(previous);
    SpriteLibrary::Global().Clear();
    std::filesystem::remove_all(content);
}

TEST(SpriteTessellation, CurvesBecomeConvexCounterClockwisePiecesInsideTheirShape) {
    const auto result = SpriteLibrary::Parse(R"({"sprites": {"s": {"pivot": [0.5, 0], "shapes": [
      {"type": "circle", "center": [1, 1], "radius": 0.5, "color": "#FFFFFF"},
      {"type": "ellipse", "center": [0, 0], "radii": [2, 0.5], "rotation": 90, "color": "#FFFFFF"},
      {"type": "capsule", "from": [0, 0], "to": [3, 0], "radius": 0.25, "color": "#FFFFFF"},
      {"type": "roundrect", "min": [0, 0], "max": [1, 2], "radius": 5, "color": "#FFFFFF"},
      {"type": "line", "points": [[0,0],[1,0],[1,1]], "width": 0.2, "closed": true, "color": "#FFFFFF"}]}}})",
                                             "t.json");
    ASSERT_TRUE(result.ok()) << result.errors[0];
    const engine::Sprite& sprite = *result.sprites[0];
    // The four filled shapes give one piece each, which makes seven with the three segments.
    ASSERT_EQ(sprite.pieces().size(), 7u);  // the closed line of three points has three segments
    for (const auto& piece : sprite.pieces()) {
        ASSERT_GE(piece.points.size(), 3u);
        const std::size_t n = piece.points.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The index wraps, so the corners at the last and first points are checked as well.
            // The cross product is positive for a left turn: (0,0), (1,0), (1,1) gives 1·1 − 0·0 =
            // 1. If no corner turns right, the piece is convex and counter-clockwise; the small
            // negative limit lets points on a straight line pass despite rounding.
            const engine::Vector2 a = piece.points[i], b = piece.points[(i + 1) % n], c = piece.points[(i + 2) % n];
            const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
            EXPECT_GE(cross, -1e-6f) << "piece turns clockwise at " << i;
        }
    }
    // Circle: every point on the radius, shifted by the pivot.
    for (const auto& p : sprite.pieces()[0].points) {
        // The centre (1, 1) minus the pivot (0.5, 0) is (0.5, 1).
        EXPECT_NEAR((p - engine::Vector2{0.5f, 1.0f}).magnitude(), 0.5f, 1e-4f);
    }
    // Ellipse turned 90°: tall, not wide.
    float maxX = 0, maxY = 0;
    for (const auto& p : sprite.pieces()[1].points) {
        // The ellipse is centred on the file's origin, which lies at x −0.5 once the pivot is
        // taken off; adding 0.5 measures from its own centre.
        maxX = std::max(maxX, std::fabs(p.x + 0.5f));
        maxY = std::max(maxY, std::fabs(p.y));
    }
    EXPECT_NEAR(maxX, 0.5f, 1e-3f);
    EXPECT_NEAR(maxY, 2.0f, 1e-3f);
    // The oversized corner radius is clamped to half the short side: the shape stays inside its rectangle.
    for (const auto& p : sprite.pieces()[3].points) {
        // The rectangle from x 0 to 1 becomes −0.5 to 0.5 after the pivot, while y keeps 0 to 2. A
        // radius of 5 used as written would push the corner arcs far outside these limits.
        EXPECT_GE(p.x, -0.5f - 1e-4f);
        EXPECT_LE(p.x, 0.5f + 1e-4f);
        EXPECT_GE(p.y, -1e-4f);
        EXPECT_LE(p.y, 2.0f + 1e-4f);
    }
    // Bounds, relative to the pivot: the upright ellipse reaches x −1 and the capsule's round end x 3.25 − 0.5.
    // (Curves are chords within 0.002 units of the true outline.)
    EXPECT_NEAR(sprite.bounds().min.x, -1.0f, 2e-3f);
    EXPECT_NEAR(sprite.bounds().max.x, 2.75f, 2e-3f);
}

// Starts from the real hats.json and breaks one thing at a time, so a rejection can be put down to
// that one change. It needs a sprite hat_1 whose first shape has points and a colour; renaming it
// or changing that shape in the content breaks this test.
TEST(SpriteLoader, MalformedCopiesOfARealSpriteFileAreRejectedWithFileAndField) {
    using contentfaults::With;
    const std::string valid = contentfaults::ReadText(engine::Application::contentPath() / "sprites" / "hats.json");
    // The general faults of a whole document come first, and the ones particular to sprites are
    // added to them.
    std::vector<contentfaults::Fault> faults = contentfaults::DocumentFaults(valid);
    // An entry gives a label, the broken text, the field the error must name and a part of its
    // message. The same place is written in two ways: /sprites/hat_1/shapes/0/color to edit the
    // document, and sprites.hat_1.shapes[0].color in the error.
    faults.insert(faults.end(),
                  {
                      {"missing field", contentfaults::Without(valid, "/sprites/hat_1/shapes/0/color"),
                       "sprites.hat_1.shapes[0].color", "missing"},
                      {"wrong type", With(valid, "/sprites/hat_1/shapes/0/points/0", "0.3, 0"),
                       "sprites.hat_1.shapes[0].points[0]", "expected [x, y]"},
                      {"unknown key", With(valid, "/sprites/hat_1/shapes/0/colour", "#000000"),
                       "sprites.hat_1.shapes[0].colour", "unknown field"},
                      {"bad shape name", With(valid, "/sprites/hat_1/shapes/0/type", "star"),
                       "sprites.hat_1.shapes[0].type", "unknown name \"star\""},
                      {"huge array", contentfaults::WithHugeArray(valid, "/sprites/hat_1/shapes/0/points", 5000),
                       "sprites.hat_1.shapes[0].points", "has 5000 elements, at most"},
                  });
    // The parser and the test for success are passed in as functions, so the helper itself needs
    // no knowledge of sprites.
    contentfaults::ExpectRejected(faults, "content/sprites/hats.json", SpriteLibrary::Parse,
                                  [](const engine::SpriteLoadResult& r) { return r.ok(); });
}

TEST(SpriteLoader, EachFileIsParsedOncePerRunUntilItChanges) {
    const auto folder = std::filesystem::temp_directory_path() / "spearstand_sprite_cache_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "cached.json";
    std::ofstream(file) << R"({"sprites": {"dot": {"shapes": [
        {"type": "circle", "center": [0,0], "radius": 1, "color": "#FF0000"}]}}})";

    const auto first = SpriteLibrary::LoadFile(file);
    const auto again = SpriteLibrary::LoadFile(file);
    ASSERT_EQ(first.sprites.size(), 1u);
    ASSERT_EQ(again.sprites.size(), 1u);
    // Equal pointers, not just equal contents: a second parse would have made a new object.
    EXPECT_EQ(first.sprites[0].get(), again.sprites[0].get());

    // Another library loading the same folder shares the parsed sprites too.
    SpriteLibrary library;
    // An empty list means no errors, so the folder loaded in full.
    EXPECT_TRUE(library.LoadFolder(folder).empty());
    EXPECT_EQ(library.Find("dot").get(), first.sprites[0].get());

    // The new text is two characters longer than the old (2.5 for 1), so the change shows in the
    // file's size as well as in its content, even if both writes fall within one tick of the file
    // clock. Keep the lengths different when editing either text.
    std::ofstream(file) << R"({"sprites": {"dot": {"shapes": [
        {"type": "circle", "center": [0,0], "radius": 2.5, "color": "#00FF00"}]}}})";
    const auto changed = SpriteLibrary::LoadFile(file);
    ASSERT_EQ(changed.sprites.size(), 1u);
    // The new radius shows that the file was read again; 1 would be the sprite remembered from
    // before.
    EXPECT_FLOAT_EQ(changed.sprites[0]->shapes()[0].radius, 2.5f);
    std::filesystem::remove_all(folder);
}

}  // namespace
