/*
 * Feeds rig documents to CharacterRigLoader::Parse and checks what comes back: a filled rig for
 * valid text, or no rig and a list of errors naming file and field. Most cases start from the
 * figure in BaseRig, which ParsePatched copies, alters in one place and turns back into text. One
 * test damages a real rig file instead, and another covers how CharacterRigLibrary refuses and
 * remembers names it cannot load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "battle/rig/CharacterRigLibrary.hpp"
#include "battle/rig/CharacterRigLoader.hpp"
#include "engine/core/Log.hpp"
#include "tests/ContentFaults.hpp"

namespace game {
namespace {

using nlohmann::json;

// Parse receives the text itself, so this path serves as a label: errors must carry it, and the
// rig's name "test_rig" comes from it, since the JSON holds no such name.
constexpr const char* kFile = "characters/test_rig.json";

// A small figure with one of everything: two parts (the second hinged), an anchor with a collider, a skin.
json BaseRig() {
    // The fault table addresses these records by position: parts 0, 1 and 2 are body, head and
    // leg, and anchors 0, 1 and 2 are hat, guard and tip. Reordering or inserting records would
    // aim the patches at the wrong ones. Parents and joint targets must come earlier in the file
    // than the nodes that name them, and exactly one part carries the head flag.
    return json::parse(R"({
      "note": "test figure",
      "kind": "enemy_archer",
      "controller": "archer",
      "layer": 10,
      "parts": [
        {"name": "body", "parent": "RENDER_ANI", "position": [0, -0.2], "sprite": "torso", "order": 6, "mass": 3,
         "collider": {"role": "is_body", "shape": {"type": "box", "center": [0, 0.4], "size": [0.5, 0.8]}}},
        {"name": "head", "parent": "body", "position": [0, 0.8], "rotation": 5, "sprite": "head", "order": 8,
         "mass": 1, "gravityScale": 0.5, "drag": 0.1, "angularDrag": 0.6,
         "collider": {"role": "is_body", "head": true, "shape": {"type": "circle", "center": [0, 0.3], "radius": 0.27}},
         "joint": {"to": "body", "limits": [-45, 30]}},
        {"name": "leg", "parent": "RENDER_ANI", "position": [0, -0.2], "sprite": "leg", "order": 3, "mass": 0.9,
         "collider": {"role": "is_body", "shape": {"type": "polygon", "points": [[-0.1, 0], [0.1, 0], [0, -1]]}},
         "joint": {"to": "body", "limits": [-40, 100]}}
      ],
      "anchors": [
        {"name": "hat", "parent": "head", "position": [0, 0.3], "sprite": "", "order": 9},
        {"name": "guard", "parent": "body", "position": [0.3, 0.4], "active": false,
         "collider": {"role": "is_player_shield", "enabled": false,
                      "shape": {"type": "capsule", "center": [0, 0], "size": [0.3, 0.9], "direction": "horizontal"}}},
        {"name": "tip", "parent": "root", "position": [0, 2], "hideOnDrop": true}
      ],
      "skins": {"boss": {"head": "head_boss", "body": "torso_boss"}}
    })");
}

CharacterRigLoader::Result ParsePatched(const std::function<void(json&)>& patch) {
    // Built anew for each call, so one case's damage cannot reach the next.
    json rig = BaseRig();
    patch(rig);
    // Goes back to text so that the loader runs its whole path, from JSON parsing to the checks
    // between records.
    return CharacterRigLoader::Parse(rig.dump(), kFile);
}

std::string Describe(const std::vector<ContentError>& errors) {
    std::string text;
    for (const auto& error : errors) text += error.ToString() + "\n";
    return text;
}

TEST(CharacterRigLoader, ReadsEveryRecordOfAValidFile) {
    // An empty patch leaves the figure valid; the expected values below are those written in
    // BaseRig.
    const auto result = ParsePatched([](json&) {});
    ASSERT_TRUE(result.rig) << Describe(result.errors);
    const CharacterRig& rig = *result.rig;
    EXPECT_EQ(rig.name, "test_rig");
    EXPECT_EQ(rig.kind, TheEnumManager::KIND_OF_CHARACTER::enemy_archer);
    EXPECT_EQ(rig.controller, "archer");
    EXPECT_EQ(rig.layer, 10);
    ASSERT_EQ(rig.parts.size(), 3u);

    // Parts keep the order of the file, so index 1 is the head.
    const RigPart& head = rig.parts[1];
    EXPECT_EQ(head.parent, "body");
    EXPECT_FLOAT_EQ(head.position.y, 0.8f);
    EXPECT_FLOAT_EQ(head.rotationDegrees, 5.0f);
    // The sprite and the joint are optional, so their presence is asserted before they are
    // dereferenced.
    ASSERT_TRUE(head.sprite);
    EXPECT_EQ(head.sprite->sprite, "head");
    EXPECT_EQ(head.sprite->order, 8);
    EXPECT_FLOAT_EQ(head.mass, 1.0f);
    EXPECT_FLOAT_EQ(head.gravityScale, 0.5f);
    EXPECT_FLOAT_EQ(head.drag, 0.1f);
    EXPECT_FLOAT_EQ(head.angularDrag, 0.6f);
    EXPECT_TRUE(head.collider.isHead);
    EXPECT_EQ(head.collider.shape.type, RigShape::Type::Circle);
    EXPECT_FLOAT_EQ(head.collider.shape.radius, 0.27f);
    ASSERT_TRUE(head.joint);
    EXPECT_EQ(head.joint->connectedTo, "body");
    EXPECT_FLOAT_EQ(head.joint->minDegrees, -45.0f);
    EXPECT_FLOAT_EQ(head.joint->maxDegrees, 30.0f);
    // The body is the first part, which the others hang from, so it has no joint. It also leaves
    // out the head flag, which then reads as false.
    EXPECT_FALSE(rig.parts[0].joint);
    EXPECT_FALSE(rig.parts[0].collider.isHead);
    EXPECT_EQ(rig.parts[2].collider.shape.points.size(), 3u);

    ASSERT_EQ(rig.anchors.size(), 3u);
    const RigAnchor& guard = rig.anchors[1];
    EXPECT_FALSE(guard.active);
    // No sprite key means no sprite record at all, unlike the hat below, whose empty name still
    // produces a record.
    EXPECT_FALSE(guard.sprite);
    ASSERT_TRUE(guard.collider);
    EXPECT_EQ(guard.collider->role, TheEnumManager::COLLIDER::is_player_shield);
    EXPECT_FALSE(guard.collider->enabled);
    EXPECT_EQ(guard.collider->shape.type, RigShape::Type::Capsule);
    EXPECT_TRUE(guard.collider->shape.horizontal);
    ASSERT_TRUE(rig.anchors[0].sprite);
    EXPECT_EQ(rig.anchors[0].sprite->sprite, "") << "an empty slot keeps its renderer";
    // The tip does not mention "active" and the hat does not mention "hideOnDrop", so these lines
    // pin the defaults: active, and not hidden on a drop.
    EXPECT_TRUE(rig.anchors[2].active);
    EXPECT_TRUE(rig.anchors[2].hideOnDrop);
    EXPECT_FALSE(rig.anchors[0].hideOnDrop);

    EXPECT_EQ(rig.skins.at("boss").at("head"), "head_boss");
    // The path is built from the chain of parents: hat hangs on head, head on body, body on
    // RENDER_ANI. A node whose parent is "root" has a path of just its own name, and an unknown
    // node gives an empty string.
    EXPECT_EQ(rig.PathOf("hat"), "RENDER_ANI/body/head/hat");
    EXPECT_EQ(rig.PathOf("leg"), "RENDER_ANI/leg");
    EXPECT_EQ(rig.PathOf("tip"), "tip");
    EXPECT_EQ(rig.PathOf("nose"), "");
}

TEST(CharacterRigLoader, EachFaultIsNamedByFileAndField) {
    // One way to spoil the figure and the error it must cause. The field has to match exactly,
    // while the message needs only to contain the given fragment, so the wording around it may
    // change.
    struct Case {
        const char* what;
        std::function<void(json&)> patch;
        std::string field;
        std::string message;
    };
    // Each patch makes one edit to an otherwise valid figure, so the expected error can be put
    // down to that edit. A fault in one record is reported under an indexed path such as
    // "parts[0].mass"; a fault of the list as a whole, such as two heads, is reported under
    // "parts".
    const Case cases[] = {
        {"syntax", [](json& d) { d = "not an object"; }, "", "expected an object"},
        {"missing kind", [](json& d) { d.erase("kind"); }, "kind", "missing"},
        {"unknown kind", [](json& d) { d["kind"] = "enemy_dragon"; }, "kind", "unknown name \"enemy_dragon\""},
        {"empty controller", [](json& d) { d["controller"] = ""; }, "controller", "must not be empty"},
        {"layer out of range", [](json& d) { d["layer"] = 32; }, "layer", "from 0 to 31"},
        {"layer as text", [](json& d) { d["layer"] = "9"; }, "layer", "expected an integer"},
        {"unknown top field", [](json& d) { d["bones"] = json::array(); }, "bones", "unknown field"},
        {"no parts", [](json& d) { d["parts"] = json::array(); }, "parts", "at least one part"},
        {"parts not a list", [](json& d) { d["parts"] = json::object(); }, "parts", "expected an array"},
        {"misspelt part field", [](json& d) { d["parts"][0]["colour"] = "red"; }, "parts[0].colour", "unknown field"},
        {"parent defined later", [](json& d) { d["parts"][1]["parent"] = "leg"; }, "parts[1].parent",
         "names no earlier node: \"leg\""},
        {"own parent", [](json& d) { d["parts"][1]["parent"] = "head"; }, "parts[1].parent", "names no earlier node"},
        {"repeated name", [](json& d) { d["parts"][2]["name"] = "head"; }, "parts[2].name", "repeats the node name"},
        {"reserved name", [](json& d) { d["anchors"][2]["name"] = "RENDER_ANI"; }, "anchors[2].name", "reserved"},
        {"name with a slash", [](json& d) { d["anchors"][2]["name"] = "a/b"; }, "anchors[2].name", "reserved"},
        {"position of one number", [](json& d) { d["parts"][0]["position"] = json::array({1}); }, "parts[0].position",
         "expected [x, y]"},
        {"position with text", [](json& d) { d["parts"][0]["position"][1] = "up"; }, "parts[0].position[1]",
         "expected a number"},
        {"weightless part", [](json& d) { d["parts"][0]["mass"] = 0; }, "parts[0].mass", "positive"},
        {"negative drag", [](json& d) { d["parts"][1]["drag"] = -1; }, "parts[1].drag", "must not be negative"},
        {"sprite without order", [](json& d) { d["parts"][0].erase("order"); }, "parts[0].order", "missing"},
        {"order without sprite", [](json& d) { d["anchors"][2]["order"] = 3; }, "anchors[2].order", "without a sprite"},
        {"part without collider", [](json& d) { d["parts"][2].erase("collider"); }, "parts[2].collider", "missing"},
        {"unknown role", [](json& d) { d["parts"][0]["collider"]["role"] = "is_armour"; }, "parts[0].collider.role",
         "unknown name"},
        {"unknown shape", [](json& d) { d["parts"][0]["collider"]["shape"]["type"] = "star"; },
         "parts[0].collider.shape.type", "unknown shape \"star\""},
        {"negative radius", [](json& d) { d["parts"][1]["collider"]["shape"]["radius"] = -0.2; },
         "parts[1].collider.shape.radius", "positive"},
        {"flat box",
         [](json& d) {
             // Only the second number is wrong, so the error must name size[1] and not the whole
             // size.
             d["parts"][0]["collider"]["shape"]["size"] = json::array({0.5, 0});
         },
         "parts[0].collider.shape.size[1]", "must be positive"},
        {"two-point polygon", [](json& d) { d["parts"][2]["collider"]["shape"]["points"].erase(0); },
         "parts[2].collider.shape.points", "at least 3"},
        {"sideways capsule", [](json& d) { d["anchors"][1]["collider"]["shape"]["direction"] = "diagonal"; },
         "anchors[1].collider.shape.direction", "expected \"vertical\" or \"horizontal\""},
        {"radius on a box", [](json& d) { d["parts"][0]["collider"]["shape"]["radius"] = 1; },
         "parts[0].collider.shape.radius", "unknown field"},
        {"head flag as text", [](json& d) { d["parts"][1]["collider"]["head"] = "yes"; }, "parts[1].collider.head",
         "expected true or false"},
        {"no head", [](json& d) { d["parts"][1]["collider"].erase("head"); }, "parts", "exactly one part"},
        {"two heads", [](json& d) { d["parts"][2]["collider"]["head"] = true; }, "parts", "found 2"},
        {"first part hinged",
         [](json& d) {
             // These braces build an object, because nlohmann reads a list of pairs that each
             // begin with a string as keys and values; the inner {0, 1} becomes an array. The
             // joint itself is well formed, so it is refused for its place on the first part.
             d["parts"][0]["joint"] = {{"to", "body"}, {"limits", {0, 1}}};
         },
         "parts[0].joint", "has no joint"},
        {"loose part", [](json& d) { d["parts"][2].erase("joint"); }, "parts[2].joint", "missing"},
        {"joint to an anchor", [](json& d) { d["parts"][2]["joint"]["to"] = "hat"; }, "parts[2].joint.to",
         "names no earlier part"},
        {"reversed limits",
         [](json& d) {
             // Both angles are in range on their own; only their order is wrong, as 30 is greater
             // than -45.
             d["parts"][1]["joint"]["limits"] = json::array({30, -45});
         },
         "parts[1].joint.limits", "min <= max"},
        {"limits past a half turn",
         [](json& d) {
             // The order is right here, but -200 lies below the lowest allowed angle of -180.
             d["parts"][1]["joint"]["limits"] = json::array({-200, 0});
         },
         "parts[1].joint.limits", "-180"},
        {"anchor under a later anchor", [](json& d) { d["anchors"][0]["parent"] = "tip"; }, "anchors[0].parent",
         "names no earlier node"},
        {"active as number", [](json& d) { d["anchors"][1]["active"] = 0; }, "anchors[1].active",
         "expected true or false"},
        {"hide flag as text", [](json& d) { d["anchors"][2]["hideOnDrop"] = "yes"; }, "anchors[2].hideOnDrop",
         "expected true or false"},
        {"skin of an unknown node", [](json& d) { d["skins"]["boss"]["nose"] = "nose_boss"; }, "skins.boss.nose",
         "names no node"},
        {"skin with an empty sprite", [](json& d) { d["skins"]["boss"]["head"] = ""; }, "skins.boss.head",
         "must not be empty"},
        {"note as number", [](json& d) { d["note"] = 3; }, "note", "expected a string"},
    };
    for (const Case& c : cases) {
        // Adds the case's label to its failures, as all the cases share these lines.
        SCOPED_TRACE(c.what);
        const auto result = ParsePatched(c.patch);
        // One fault is enough to withhold the rig; a partly read figure is not handed out.
        EXPECT_FALSE(result.rig);
        bool found = false;
        for (const ContentError& error : result.errors) {
            // Checked on all errors, including further ones that the same edit may bring about.
            EXPECT_EQ(error.file, kFile);
            // One matching error is enough, in whatever position, so a case does not depend on how
            // many errors its edit causes.
            found = found || (error.field == c.field && error.message.find(c.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << "expected " << c.field << ": " << c.message << "\ngot:\n" << Describe(result.errors);
    }
}

TEST(CharacterRigLoader, ReportsEveryFaultNotOnlyTheFirst) {
    // The three faults sit in different sections, so the loader has to go on past the first one in
    // order to see the others.
    const auto result = ParsePatched([](json& d) {
        d["layer"] = -1;
        d["parts"][1]["mass"] = "heavy";
        d["anchors"][0]["parent"] = "nowhere";
    });
    EXPECT_FALSE(result.rig);
    // Exactly three: a fault must not set off follow-up errors in sound records. The order is that
    // of the sections, with layer first, then parts, then anchors.
    ASSERT_EQ(result.errors.size(), 3u) << Describe(result.errors);
    // Pins the whole printed form: file, field and message joined by colons, with the offending
    // value at the end.
    EXPECT_EQ(result.errors[0].ToString(), std::string(kFile) + ": layer: must be from 0 to 31, is -1");
    EXPECT_EQ(result.errors[1].field, "parts[1].mass");
    EXPECT_EQ(result.errors[2].field, "anchors[0].parent");
}

TEST(CharacterRigLoader, ABrokenDocumentIsOneError) {
    // The text stops where a value is due. No field has been read at that point, so the error has
    // an empty field, and the checks on single fields add no errors of their own.
    const auto result = CharacterRigLoader::Parse("{\"kind\": ", kFile);
    EXPECT_FALSE(result.rig);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].field, "");
    EXPECT_NE(result.errors[0].message.find("ends too early"), std::string::npos) << result.errors[0].message;
}

TEST(CharacterRigLibrary, AMissingOrUnsafeNameGivesNoRigAndALogLine) {
    engine::LogCapture log;
    // The cache outlives a single test. A failure remembered from an earlier one would be answered
    // without a log line, and the count below would be short.
    CharacterRigLibrary::ClearCache();
    EXPECT_FALSE(CharacterRigLibrary::Find("no_such_rig"));
    // The name would lead out of the rig folder, so it is refused as a name; its log line differs
    // from that of a file that cannot be read.
    EXPECT_FALSE(CharacterRigLibrary::Find("../catalogue"));
    EXPECT_FALSE(CharacterRigLibrary::Find(""));
    // One line for each refused name, in the order asked, the empty name included.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(log.lines()[0].find("no_such_rig.json: cannot be read"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("is not a file name"), std::string::npos);
    // A failure is remembered: asking again neither reads nor logs.
    EXPECT_FALSE(CharacterRigLibrary::Find("no_such_rig"));
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(CharacterRigLoader, MalformedCopiesOfARealRigAreRejectedWithFileAndField) {
    using contentfaults::With;
    // Starting from a real file shows that the checks also hold on a full-sized rig. The test
    // needs enemy_archer_1.json to exist and to be valid, or the faults below would prove nothing.
    const std::string valid = contentfaults::ReadText(CharacterRigLoader::Folder() / "enemy_archer_1.json");
    std::vector<contentfaults::Fault> faults = contentfaults::DocumentFaults(valid);
    // Adds faults particular to rigs to those the helper derived from the same text. The edits use
    // JSON pointers, while the expected field uses the loader's notation: "/parts/0/mass" is
    // reported as "parts[0].mass".
    faults.insert(
        faults.end(),
        {
            {"missing field", contentfaults::Without(valid, "/parts/0/mass"), "parts[0].mass", "missing"},
            {"wrong type", With(valid, "/layer", "8"), "layer", "expected an integer"},
            {"unknown key", With(valid, "/parts/0/masss", 1), "parts[0].masss", "unknown field"},
            {"bad enumeration name", With(valid, "/kind", "enemy_dragon"), "kind", "unknown name \"enemy_dragon\""},
            {"huge array", contentfaults::WithHugeArray(valid, "/anchors", 5000), "anchors",
             "has 5000 elements, at most"},
        });
    // The helper is given the parser and a test for success, here that a rig came back, so it
    // needs no knowledge of the loader's result type.
    contentfaults::ExpectRejected(faults, "characters/enemy_archer_1.json", CharacterRigLoader::Parse,
                                  [](const CharacterRigLoader::Result& r) { return r.rig != nullptr; });
}

}  // namespace
}  // namespace game
