/*
 * Checks that the loader turns JSON into clips and controllers, and that it refuses faulty input
 * with a message naming the source, the field and the problem. Two tables of small broken texts
 * cover the rules one by one, for clips and then for controllers. Two longer texts check that good
 * input arrives complete, and the last tests break copies of real content files. Controllers need
 * a resolver that finds clips by name, which comes from a map for inline texts and from the
 * animations folder for real ones.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AnimTestSupport.hpp"
#include "engine/anim/AnimationLoader.hpp"
#include "engine/system/Application.hpp"
#include "tests/ContentFaults.hpp"

namespace {

using animtest::Joined;
using engine::AnimatedProperty;
using engine::AnimationLoader;
using engine::Interpolation;

// One broken text and the message it must cause. `what` also becomes the test's name, with spaces
// turned into underscores, so two rows of a table must not end up with the same name.
struct BadFile {
    const char* what;
    const char* json;
    const char* field;    // expected right after the source name
    const char* problem;  // expected somewhere in the message
};

const std::string kTrack = R"("path": "arm", "property": "rotation")";

// Runs one row of the clip table per test, so a failure names the rule that broke.
class ClipLoaderErrors : public testing::TestWithParam<BadFile> {};

TEST_P(ClipLoaderErrors, NameTheFileAndTheField) {
    const BadFile& bad = GetParam();
    const auto result = AnimationLoader::ParseClip(bad.json, "anims/bad_clip.json", "bad_clip");
    EXPECT_FALSE(result.ok());
    // Stops here if there is no message at all, since the search below would have nothing to look
    // through.
    ASSERT_FALSE(result.errors.empty());
    // Messages have the form "source: field: problem". The field is compared as a beginning, so
    // "tracks[0].keys" would also match a message about "tracks[0].keys[1].t"; the problem text
    // has to tell such messages apart.
    const std::string expectedStart = std::string("anims/bad_clip.json: ") + bad.field;
    bool found = false;
    for (const auto& line : result.errors) {
        // rfind with position 0 tests only whether the line begins with the text. Both parts must
        // be in the same line, so a right field with a wrong problem in one message and the
        // reverse in another do not pass.
        found = found || (line.rfind(expectedStart, 0) == 0 && line.find(bad.problem) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected \"" << expectedStart << "...: ..." << bad.problem << "\", got\n"
                       << Joined(result.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClipLoaderErrors,
    testing::Values(
        BadFile{"not json", R"({"length": 1,)", "", "ends too early"},
        BadFile{"not an object", R"([1, 2])", "", "expected an object"},
        BadFile{"no length", R"({"loop": false, "tracks": []})", "length", "missing"},
        BadFile{"zero length", R"({"length": 0, "loop": false, "tracks": []})", "length", "greater than 0"},
        BadFile{"loop as text", R"({"length": 1, "loop": "yes", "tracks": []})", "loop", "true or false"},
        BadFile{"no tracks", R"({"length": 1, "loop": false})", "tracks", "missing"},
        BadFile{"misspelt field", R"({"length": 1, "loop": false, "tracks": [], "evnets": []})", "evnets",
                "unknown field"},
        BadFile{
            "unknown property",
            R"({"length": 1, "loop": false, "tracks": [{"path": "arm", "property": "spin", "keys": [{"t": 0, "v": 1}]}]})",
            "tracks[0].property", "\"spin\""},
        BadFile{
            "path with empty name",
            R"({"length": 1, "loop": false, "tracks": [{"path": "body//arm", "property": "rotation", "keys": [{"t": 0, "v": 1}]}]})",
            "tracks[0].path", "empty name"},
        BadFile{"no keys",
                R"({"length": 1, "loop": false, "tracks": [{"path": "arm", "property": "rotation", "keys": []}]})",
                "tracks[0].keys", "at least one key"},
        BadFile{
            "keys out of order",
            R"({"length": 1, "loop": false, "tracks": [{"path": "arm", "property": "rotation", "keys": [{"t": 0.5, "v": 1}, {"t": 0.2, "v": 2}]}]})",
            "tracks[0].keys[1].t", "before the previous key"},
        BadFile{
            "key after the end",
            R"({"length": 1, "loop": false, "tracks": [{"path": "arm", "property": "rotation", "keys": [{"t": 0, "v": 1}, {"t": 1.5, "v": 2}]}]})",
            "tracks[0].keys[1].t", "between 0 and the clip's length"},
        BadFile{
            "key without value",
            R"({"length": 1, "loop": false, "tracks": [{"path": "arm", "property": "rotation", "keys": [{"t": 0}]}]})",
            "tracks[0].keys[0].v", "missing"},
        BadFile{
            "position given one number",
            R"({"length": 1, "loop": false, "tracks": [{"path": "arm", "property": "position", "keys": [{"t": 0, "v": 1}]}]})",
            "tracks[0].keys[0].v", "expected [x, y]"},
        BadFile{
            "alpha above 1",
            R"({"length": 1, "loop": false, "tracks": [{"path": "arm", "property": "alpha", "keys": [{"t": 0, "v": 1.5}]}]})",
            "tracks[0].keys[0].v", "must be from 0 to 1"},
        BadFile{
            "colour not hex",
            R"({"length": 1, "loop": false, "tracks": [{"path": "arm", "property": "color", "keys": [{"t": 0, "v": "red"}]}]})",
            "tracks[0].keys[0].v", "#RRGGBB"},
        BadFile{
            "active as a number",
            R"({"length": 1, "loop": false, "tracks": [{"path": "arm", "property": "active", "keys": [{"t": 0, "v": 1}]}]})",
            "tracks[0].keys[0].v", "true or false"},
        BadFile{
            "active on the animated object",
            R"({"length": 1, "loop": false, "tracks": [{"path": "", "property": "active", "keys": [{"t": 0, "v": false}]}]})",
            "tracks[0].property", "itself"},
        BadFile{
            "eased active",
            R"({"length": 1, "loop": false, "tracks": [{"path": "arm", "property": "active", "keys": [{"t": 0, "v": true, "interp": "easeIn"}]}]})",
            "tracks[0].keys[0].interp", "always stepped"},
        BadFile{
            "unknown interpolation",
            R"({"length": 1, "loop": false, "tracks": [{"path": "arm", "property": "rotation", "keys": [{"t": 0, "v": 1, "interp": "cubic"}]}]})",
            "tracks[0].keys[0].interp", "\"cubic\""},
        BadFile{
            "same property twice",
            R"({"length": 1, "loop": false, "tracks": [{"path": "arm", "property": "scale", "keys": [{"t": 0, "v": 1}]}, {"path": "arm", "property": "scale.y", "keys": [{"t": 0, "v": 1}]}]})",
            "tracks[1].property", "scale.y of \"arm\" a second time"},
        BadFile{"event without name", R"({"length": 1, "loop": false, "tracks": [], "events": [{"t": 0.5}]})",
                "events[0].name", "missing"},
        BadFile{"event after the end",
                R"({"length": 1, "loop": false, "tracks": [], "events": [{"t": 2, "name": "x"}]})", "events[0].t",
                "between 0"}),
    [](const testing::TestParamInfo<BadFile>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names. The cast is
        // needed because isalnum is undefined for a negative char.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(ClipLoader, ReportsEveryProblemNotOnlyTheFirst) {
    const auto result = AnimationLoader::ParseClip(
        R"({"length": -1, "loop": 3, "tracks": [{"path": "a", "property": "rotation", "keys": [{"t": 0, "v": "x"}]}]})",
        "many.json", "many");
    EXPECT_FALSE(result.ok());
    // One each for the negative length, the number given for the flag and the text given for the
    // rotation. The exact count also shows that a bad length causes no follow-up message about the
    // key.
    EXPECT_EQ(result.errors.size(), 3u) << Joined(result.errors);
}

// One text uses the forms an author may choose: a single number or a pair for scale, hex or a list
// for colour, a shape for a whole track, and a free `note`. The checks then look at the
// single-number channels the loader makes of them.
TEST(ClipLoader, ReadsEveryPropertyKindAndExpandsVectorsIntoChannels) {
    const auto result = AnimationLoader::ParseClip(R"({
    "length": 2, "loop": true, "note": "authors may leave remarks",
    "tracks": [
      {"path": "", "property": "scale", "relative": true, "keys": [{"t": 0, "v": 0}, {"t": 1, "v": [2, 3]}]},
      {"path": "body/arm", "property": "position", "interp": "easeOut", "keys": [{"t": 0, "v": [1, 2]}]},
      {"path": "body", "property": "color", "keys": [{"t": 0, "v": "#FF000080"}, {"t": 1, "v": [0, 1, 0]}]},
      {"path": "leg", "property": "active", "keys": [{"t": 0, "v": true}, {"t": 1, "v": false}]}
    ],
    "events": [{"t": 1.5, "name": "late"}, {"t": 0.5, "name": "early"}]
  })",
                                                   "ok.json", "ok");
    ASSERT_TRUE(result.ok()) << Joined(result.errors);
    const engine::AnimationClip& clip = *result.value;
    EXPECT_EQ(clip.name, "ok");
    EXPECT_FLOAT_EQ(clip.lengthSeconds, 2.0f);
    EXPECT_TRUE(clip.loop);
    // Scale and position give two channels each, colour gives four and active gives one, so four
    // tracks in the text become nine in the clip.
    ASSERT_EQ(clip.tracks.size(), 2u + 2u + 4u + 1u);

    const auto* scaleY = clip.FindTrack("", AnimatedProperty::ScaleY);
    ASSERT_NE(scaleY, nullptr);
    EXPECT_TRUE(scaleY->relative);
    EXPECT_FLOAT_EQ(scaleY->curve.Evaluate(0.0f), 0.0f);  // one number scales both axes
    // The second key is the pair [2, 3], so the y channel gets 3 and the x channel gets 2.
    EXPECT_FLOAT_EQ(scaleY->curve.Evaluate(1.0f), 3.0f);
    EXPECT_FLOAT_EQ(clip.FindTrack("", AnimatedProperty::ScaleX)->curve.Evaluate(1.0f), 2.0f);

    const auto* posY = clip.FindTrack("body/arm", AnimatedProperty::PositionY);
    ASSERT_NE(posY, nullptr);
    EXPECT_FLOAT_EQ(posY->curve.Evaluate(0.0f), 2.0f);
    // The key names no shape of its own, so it takes the one set on its track.
    EXPECT_EQ(posY->curve.keys()[0].interpolation, Interpolation::EaseOut);  // the track's default shape

    // Hex 80 is 128, so the alpha is 128 / 255, about 0.502. The tolerance leaves room for
    // rounding.
    EXPECT_NEAR(clip.FindTrack("body", AnimatedProperty::ColorA)->curve.Evaluate(0.0f), 128.0f / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(clip.FindTrack("body", AnimatedProperty::ColorA)->curve.Evaluate(1.0f),
                    1.0f);  // [r, g, b] is opaque
    // The second colour is [0, 1, 0], so a mix-up in the order of the channels would show here as
    // 0.
    EXPECT_FLOAT_EQ(clip.FindTrack("body", AnimatedProperty::ColorG)->curve.Evaluate(1.0f), 1.0f);

    const auto* active = clip.FindTrack("leg", AnimatedProperty::Active);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->curve.keys()[0].interpolation, Interpolation::Step);
    // The object is switched off at 1, and stepping keeps the full 1 until then. With linear keys
    // the value at 0.9 would already be 0.1.
    EXPECT_FLOAT_EQ(active->curve.Evaluate(0.9f), 1.0f);

    ASSERT_EQ(clip.events.size(), 2u);
    // The text lists the event at 1.5 first, so this order can't come from the file.
    EXPECT_EQ(clip.events[0].name, "early");  // sorted by time
}

TEST(ClipLoader, FileErrorsNameThePath) {
    // The process id keeps test processes running at the same time from writing to, or removing,
    // each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("anim_loader_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "broken.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before LoadClip opens the file.
    std::ofstream(file) << R"({"length": 1, "loop": false, "tracks": [{"path": "arm", "property": "rotation"}]})";

    const auto broken = AnimationLoader::LoadClip(file);
    ASSERT_EQ(broken.errors.size(), 1u) << Joined(broken.errors);
    // Compares the whole message, so this fixes the separators and the use of the full path as the
    // source name. The track lacks its keys and nothing else, hence exactly one message.
    EXPECT_EQ(broken.errors[0], file.string() + ": tracks[0].keys: missing");

    const auto missing = AnimationLoader::LoadClip(dir / "absent.json");
    ASSERT_EQ(missing.errors.size(), 1u);
    // A file that can't be opened has no field to name, so the problem follows the path directly.
    EXPECT_EQ(missing.errors[0], (dir / "absent.json").string() + ": cannot be read");
    std::filesystem::remove_all(dir);
}

// ---- controllers

class ControllerLoaderErrors : public testing::TestWithParam<BadFile> {};

// Works like the clip table, but parsing also needs a resolver, since a controller refers to its
// clips by name.
TEST_P(ControllerLoaderErrors, NameTheFileAndTheField) {
    const BadFile& bad = GetParam();
    // "idle" is the one clip that can be found. The states shared by the rows use it, so they
    // cause no error of their own, while the row that asks for "nope" gets one.
    animtest::ClipMap clips{{"idle", animtest::ArmClip("idle", 1.0f, true, 0, 0)}};
    const auto result = AnimationLoader::ParseController(bad.json, "ctl/bad.json", "bad", animtest::MapResolver(clips));
    EXPECT_FALSE(result.ok());
    const std::string expectedStart = std::string("ctl/bad.json: ") + bad.field;
    bool found = false;
    for (const auto& line : result.errors) {
        found = found || (line.rfind(expectedStart, 0) == 0 && line.find(bad.problem) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected \"" << expectedStart << "...: ..." << bad.problem << "\", got\n"
                       << Joined(result.errors);
}

// A macro and not a constant, because neighbouring string literals are joined by the compiler and
// the rows hold plain char pointers. It has no outer braces or commas around it; each row adds its
// own. State "b" has no clip, which is allowed, and serves as the target of transitions.
#define STATES R"("defaultState": "idle", "states": [{"name": "idle", "clip": "idle"}, {"name": "b"}])"

// The rows go through parameters, states, transitions and layers. A transition needs conditions or
// an exit time, as it would otherwise fire at once in every frame. From "*" an exit time is
// refused, and canTransitionToSelf is accepted there alone. An operator must fit the parameter's
// type, so "greater" on a bool fails, and a comparison needs a value. In the layers row the fault
// is in the second layer, which shows that the index in the path is counted and not fixed at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ControllerLoaderErrors,
    testing::Values(
        BadFile{"no parameters", R"({)" STATES R"(})", "parameters", "missing"},
        BadFile{"unknown clip", R"({"parameters": [], "defaultState": "a", "states": [{"name": "a", "clip": "nope"}]})",
                "states[0].clip", "clip \"nope\" could not be loaded"},
        BadFile{"clip name with a path",
                R"({"parameters": [], "defaultState": "a", "states": [{"name": "a", "clip": "../secret"}]})",
                "states[0].clip", "not a clip name"},
        BadFile{"unknown default state", R"({"parameters": [], "defaultState": "run", "states": [{"name": "a"}]})",
                "defaultState", "\"run\""},
        BadFile{"state twice", R"({"parameters": [], "defaultState": "a", "states": [{"name": "a"}, {"name": "a"}]})",
                "states[1].name", "twice"},
        BadFile{"negative speed", R"({"parameters": [], "defaultState": "a", "states": [{"name": "a", "speed": -1}]})",
                "states[0].speed", "negative"},
        BadFile{"parameter twice",
                R"({"parameters": [{"name": "x", "type": "bool"}, {"name": "x", "type": "float"}], )" STATES "}",
                "parameters[1].name", "twice"},
        BadFile{"unknown type", R"({"parameters": [{"name": "x", "type": "string"}], )" STATES "}",
                "parameters[0].type", "\"string\""},
        BadFile{"trigger with default",
                R"({"parameters": [{"name": "x", "type": "trigger", "default": true}], )" STATES "}",
                "parameters[0].default", "no default"},
        BadFile{"int default with a fraction",
                R"({"parameters": [{"name": "x", "type": "int", "default": 1.5}], )" STATES "}",
                "parameters[0].default", "whole number"},
        BadFile{"transition to nowhere",
                R"({"parameters": [], )" STATES R"(, "transitions": [{"from": "idle", "to": "run", "exitTime": 1}]})",
                "transitions[0].to", "\"run\""},
        BadFile{"transition from nowhere",
                R"({"parameters": [], )" STATES R"(, "transitions": [{"from": "run", "to": "b", "exitTime": 1}]})",
                "transitions[0].from", "\"run\""},
        BadFile{"transition that would fire every frame",
                R"({"parameters": [], )" STATES R"(, "transitions": [{"from": "idle", "to": "b"}]})", "transitions[0]",
                "conditions or an exitTime"},
        BadFile{"exit time from any state",
                R"({"parameters": [], )" STATES R"(, "transitions": [{"from": "*", "to": "b", "exitTime": 1}]})",
                "transitions[0].exitTime", "not allowed"},
        BadFile{"self transition flag on a plain transition",
                R"({"parameters": [], )" STATES
                R"(, "transitions": [{"from": "idle", "to": "b", "exitTime": 1, "canTransitionToSelf": true}]})",
                "transitions[0].canTransitionToSelf", "only for"},
        BadFile{"undeclared parameter",
                R"({"parameters": [], )" STATES
                R"(, "transitions": [{"from": "idle", "to": "b", "conditions": [{"parameter": "go", "op": "true"}]}]})",
                "transitions[0].conditions[0].parameter", "\"go\""},
        BadFile{
            "op that does not fit the type",
            R"({"parameters": [{"name": "go", "type": "bool"}], )" STATES
            R"(, "transitions": [{"from": "idle", "to": "b", "conditions": [{"parameter": "go", "op": "greater", "value": 1}]}]})",
            "transitions[0].conditions[0].op", "bool parameter \"go\""},
        BadFile{
            "comparison without value",
            R"({"parameters": [{"name": "speed", "type": "float"}], )" STATES
            R"(, "transitions": [{"from": "idle", "to": "b", "conditions": [{"parameter": "speed", "op": "greater"}]}]})",
            "transitions[0].conditions[0].value", "missing"},
        BadFile{
            "layer state problem",
            R"({"parameters": [], "layers": [{"name": "base", "defaultState": "a", "states": [{"name": "a"}]}, {"name": "top", "defaultState": "a", "states": [{"name": "a", "loop": 1}]}]})",
            "layers[1].states[0].loop", "true or false"},
        BadFile{"layers and top-level states together", R"({"parameters": [], "layers": [], "states": []})", "states",
                "unknown field"}),
    [](const testing::TestParamInfo<BadFile>& info) {
        std::string name = info.param.what;
        // Turns spaces and hyphens into underscores, so "self transition flag on a plain
        // transition" becomes a valid test name.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(ControllerLoader, ReadsParametersStatesTransitionsAndLayers) {
    // "throw" is made as a clip that does not loop, so that the state's own `loop` can be seen to
    // win over it.
    animtest::ClipMap clips{{"idle", animtest::ArmClip("idle", 1.0f, true, 0, 0)},
                            {"throw", animtest::ArmClip("throw", 0.3f, false, 0, 90)}};
    // Uses each optional part at least once: defaults, a speed, a loop override, an exit time with
    // duration and offset, a transition from any state, and a second layer whose state has no
    // clip.
    const auto result = AnimationLoader::ParseController(R"({
    "rig": "arm under body",
    "parameters": [{"name": "speed", "type": "float", "default": 0.5}, {"name": "throw", "type": "trigger"},
                   {"name": "n", "type": "int", "default": 2}],
    "layers": [
      {"name": "base", "defaultState": "idle",
       "states": [{"name": "idle", "clip": "idle"}, {"name": "throw", "clip": "throw", "speed": 2, "loop": true}],
       "transitions": [{"from": "*", "to": "throw", "conditions": [{"parameter": "throw", "op": "trigger"}],
                        "canTransitionToSelf": true},
                       {"from": "throw", "to": "idle", "exitTime": 0.9, "duration": 0.1, "offset": 0.25,
                        "conditions": [{"parameter": "n", "op": "notEquals", "value": 3}]}]},
      {"name": "overlay", "defaultState": "off", "states": [{"name": "off"}]}
    ]})",
                                                         "ok.json", "ok", animtest::MapResolver(clips));
    ASSERT_TRUE(result.ok()) << Joined(result.errors);
    const engine::AnimatorController& c = *result.value;
    EXPECT_EQ(c.rig, "arm under body");
    ASSERT_EQ(c.parameters.size(), 3u);
    // Default values are kept as floats for the parameter types checked here, so the number in the
    // text comes back unchanged.
    EXPECT_FLOAT_EQ(c.parameters[0].defaultValue, 0.5f);
    EXPECT_EQ(c.parameters[1].type, engine::AnimatorParameterType::Trigger);
    ASSERT_EQ(c.layers.size(), 2u);
    const engine::AnimatorLayer& base = c.layers[0];
    // The transition written with "*" is kept on the layer and not copied into its states, which
    // is why the throw state below has a single transition of its own.
    ASSERT_EQ(base.anyStateTransitions.size(), 1u);
    EXPECT_TRUE(base.anyStateTransitions[0].canTransitionToSelf);
    const engine::AnimatorState& throwState = base.states[1];
    // Compares the pointers: the state shares the very clip the resolver gave and does not hold a
    // copy.
    EXPECT_EQ(throwState.clip, clips["throw"]);
    EXPECT_FLOAT_EQ(throwState.speed, 2.0f);
    EXPECT_TRUE(throwState.loops());  // the state overrides the clip's flag
    ASSERT_EQ(throwState.transitions.size(), 1u);
    const engine::AnimatorTransition& back = throwState.transitions[0];
    // The flag is kept apart from the value, so a transition with no exit time can be told from
    // one whose time is 0.
    EXPECT_TRUE(back.hasExitTime);
    EXPECT_FLOAT_EQ(back.exitTime, 0.9f);
    // Duration is in seconds, as the member's name says, and the text's 0.1 is taken over as it
    // is, not scaled by the state's speed of 2.
    EXPECT_FLOAT_EQ(back.durationSeconds, 0.1f);
    EXPECT_FLOAT_EQ(back.offset, 0.25f);
    // This transition has an exit time and a condition, and the loader keeps both; neither
    // replaces the other.
    ASSERT_EQ(back.conditions.size(), 1u);
    EXPECT_EQ(back.conditions[0].mode, engine::AnimatorCondition::Mode::NotEquals);
    // A state without a clip is valid and holds a null pointer, so code that plays states has to
    // check for it.
    EXPECT_FALSE(c.layers[1].states[0].clip);
    // The two clips of the base layer. The state without a clip in the overlay adds no entry.
    EXPECT_EQ(c.Clips().size(), 2u);
}

// Starts from a file that the game uses, so the faults sit among real data and not in a text made
// to fit the test. It relies on the first track of throw.json having a key with a time, so
// changing that file can affect this test.
TEST(ClipLoader, MalformedCopiesOfARealClipAreRejectedWithFileAndField) {
    using contentfaults::With;
    const std::string valid = contentfaults::ReadText(engine::Application::contentPath() / "animations" / "throw.json");
    // Faults that suit any document come from the shared helper; the ones added below depend on
    // the fields of a clip.
    std::vector<contentfaults::Fault> faults = contentfaults::DocumentFaults(valid);
    // Each row gives a label, the damaged text, the field expected in the message and part of the
    // problem. The damage is placed with a path like /tracks/0/keys/0/t, while the loader reports
    // the same spot as tracks[0].keys[0].t. The array of 5000 must be refused for its size, with
    // the count in the message.
    faults.insert(
        faults.end(),
        {
            {"missing field", contentfaults::Without(valid, "/tracks/0/keys/0/t"), "tracks[0].keys[0].t", "missing"},
            {"wrong type", With(valid, "/loop", "no"), "loop", "expected true or false"},
            {"unknown key", With(valid, "/tracks/0/interpolation", "step"), "tracks[0].interpolation", "unknown field"},
            {"bad interpolation name", With(valid, "/tracks/0/interp", "bouncy"), "tracks[0].interp",
             "is not one of linear"},
            {"huge array", contentfaults::WithHugeArray(valid, "/tracks", 5000), "tracks",
             "has 5000 elements, at most"},
        });
    // The helper gets the parsing and the success check as functions, so it needs to know nothing
    // of the loader's result type and the controller test can use it too.
    contentfaults::ExpectRejected(
        faults, "animations/throw.json",
        [](const std::string& text, const std::string& file) {
            // The file name is only a label for messages here; the text comes from memory and
            // nothing is read from disk.
            return AnimationLoader::ParseClip(text, file, "throw");
        },
        [](const auto& r) { return r.ok(); });
}

// The same approach for a controller: a real file, the shared document faults, and a few that
// touch its first parameter. The archer's file must therefore keep at least one parameter.
TEST(ControllerLoader, MalformedCopiesOfARealControllerAreRejectedWithFileAndField) {
    using contentfaults::With;
    const auto folder = engine::Application::contentPath() / "animations";
    const std::string valid = contentfaults::ReadText(folder / "controllers" / "archer.json");
    std::vector<contentfaults::Fault> faults = contentfaults::DocumentFaults(valid);
    faults.insert(
        faults.end(),
        {
            {"missing field", contentfaults::Without(valid, "/parameters/0/type"), "parameters[0].type", "missing"},
            {"wrong type", With(valid, "/parameters/0/name", 3), "parameters[0].name", "expected a string"},
            {"unknown key", With(valid, "/parameters/0/defualt", 0), "parameters[0].defualt", "unknown field"},
            {"bad type name", With(valid, "/parameters/0/type", "double"), "parameters[0].type",
             "unknown name \"double\""},
            {"huge array", contentfaults::WithHugeArray(valid, "/parameters", 5000), "parameters",
             "has 5000 elements, at most"},
        });
    // Looks clips up in the real folder, so the names in the untouched part of the controller
    // resolve and the planted fault is what the messages are about.
    const engine::ClipResolver clips = AnimationLoader::FolderResolver(folder);
    contentfaults::ExpectRejected(
        faults, "controllers/archer.json",
        [&](const std::string& text, const std::string& file) {
            // The resolver is captured by reference. That works because the helper is called while
            // `clips` is still in scope.
            return AnimationLoader::ParseController(text, file, "archer", clips);
        },
        [](const auto& r) { return r.ok(); });
}

}  // namespace
