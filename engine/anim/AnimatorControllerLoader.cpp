// The controller half of AnimationLoader.

#include <cmath>

#include "engine/anim/AnimationLoader.hpp"
#include "engine/system/JsonObject.hpp"

namespace engine {

namespace {

using Mode = AnimatorCondition::Mode;

// Reserved: ParseState refuses it as a state name, so "*" in "from" has one meaning.
constexpr std::string_view kAnyState = "*";
// A note for people may sit in any object of these files.
constexpr std::string_view kNote = "note";
// Handed to each array read below, so it limits one list at a time, not the file's total.
constexpr std::size_t kMaxEntries = 256;

// Decides which ops a parameter type accepts. Equality is left to int, because a float that
// changes in small steps seldom lands exactly on a threshold.
bool ModeFits(Mode mode, AnimatorParameterType type) {
    switch (mode) {
        case Mode::IsTrue:
        case Mode::IsFalse:
            return type == AnimatorParameterType::Bool;
        case Mode::Triggered:
            return type == AnimatorParameterType::Trigger;
        case Mode::Greater:
        case Mode::Less:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case Mode::Equals:
        case Mode::NotEquals:
            return type == AnimatorParameterType::Int;
    }
    return false;
}

// Written as exclusions: a mode added later counts as taking a value unless it is listed here.
bool TakesValue(Mode mode) { return mode != Mode::IsTrue && mode != Mode::IsFalse && mode != Mode::Triggered; }

// 3 passes; 3.5 fails, and so does 3e9, although whole. The bound lies below the largest 32-bit
// int (2147483647), so the value can be cast back to int. NaN fails because it never equals
// itself.
bool IsWhole(double v) { return std::floor(v) == v && std::fabs(v) < 2e9; }

// Clip names become file names: keep them to plain names so a state cannot point outside the folder.
bool ValidClipName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        // "throw_2" passes; "arm.front" fails at the dot and "a/b" at the slash.
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Fills one controller from one document and lives for a single Parse call. It keeps going after
// an error so that one run reports as much as possible, which means the controller may be half
// built afterwards; ParseController hands it out only when no errors were recorded. Names turn
// into indexes while reading, so parameters come before layers, and states before transitions.
class ControllerParser {
  public:
    ControllerParser(JsonReader& in, AnimatorController& controller, const ClipResolver& clips,
                     std::vector<std::string>& clipErrors)
        : in_(in), controller_(controller), clips_(clips), clipErrors_(clipErrors) {}

    void Parse(const Json& document) {
        JsonObject root = in_.Object(document, "");
        if (!root.valid()) return;
        // The presence of "layers" alone picks the form. Mixing the two is an error: with "layers"
        // present, a "states" at the top is an unknown field.
        const bool layered = root.Has("layers");
        if (layered) {
            root.OnlyKnown({"rig", "parameters", "layers", kNote});
        } else {
            root.OnlyKnown({"rig", "parameters", "defaultState", "states", "transitions", kNote});
        }
        root.String("rig", controller_.rig, Presence::Optional, Emptiness::MayBeEmpty);
        // Has to come before any layer, since conditions look their parameter up in
        // controller_.parameters.
        if (const Json* parameters = root.Array("parameters", Presence::Required, kMaxEntries)) {
            for (std::size_t i = 0; i < parameters->size(); ++i) {
                ParseParameter((*parameters)[i], JsonReader::Index("parameters", i));
            }
        }
        if (!layered) {
            // The short form becomes an ordinary layer, so nothing after loading has to tell the
            // two forms apart.
            AnimatorLayer layer;
            layer.name = "base";
            ParseLayerBody(root, layer);
            controller_.layers.push_back(std::move(layer));
            return;
        }
        const Json* layers = root.Array("layers", Presence::Required, kMaxEntries);
        if (!layers) return;
        if (layers->empty()) in_.Error("layers", "must have at least one layer");
        for (std::size_t i = 0; i < layers->size(); ++i) {
            JsonObject layerJson = in_.Object((*layers)[i], JsonReader::Index("layers", i));
            // Skips a broken layer and still checks the ones after it.
            if (!layerJson.valid()) continue;
            layerJson.OnlyKnown({"name", "defaultState", "states", "transitions", kNote});
            AnimatorLayer layer;
            layerJson.String("name", layer.name, Presence::Required, Emptiness::MayBeEmpty);
            ParseLayerBody(layerJson, layer);
            controller_.layers.push_back(std::move(layer));
        }
    }

  private:
    // Stores each type in the one float that Animator copies into its parameters. Called only once
    // the type is known, because the type decides what a valid default is.
    void ReadDefault(const Json& value, const std::string& field, AnimatorParameterType type,
                     AnimatorParameter& parameter) {
        switch (type) {
            case AnimatorParameterType::Bool: {
                bool on = false;
                // 1 and 0 match what SetBool writes and ConditionsHold tests.
                if (in_.Bool(value, field, on)) parameter.defaultValue = on ? 1.0f : 0.0f;
                break;
            }
            case AnimatorParameterType::Trigger:
                in_.Error(field, "a trigger has no default (it starts unset)");
                break;
            case AnimatorParameterType::Float:
                in_.Number(value, field, parameter.defaultValue);
                break;
            case AnimatorParameterType::Int: {
                double v = 0.0;
                if (in_.Number(value, field, v)) {
                    // For an int, 3 or 3.0 is stored as 3, while 2.5 is reported.
                    if (IsWhole(v))
                        parameter.defaultValue = static_cast<float>(v);
                    else
                        in_.Error(field, "must be a whole number for an int");
                }
                break;
            }
        }
    }

    void ParseParameter(const Json& value, const std::string& field) {
        JsonObject json = in_.Object(value, field);
        if (!json.valid()) return;
        json.OnlyKnown({"name", "type", "default", kNote});
        AnimatorParameter parameter;
        const bool named = json.String("name", parameter.name);
        // Checked before the parameter is added, otherwise it would find itself. A duplicate is
        // still added, and lookups return the first one.
        if (named && controller_.FindParameter(parameter.name) >= 0) {
            in_.Error(json.Path("name"), "\"" + parameter.name + "\" is declared twice");
        }
        AnimatorParameterType type{};
        const bool typed = json.Enum<AnimatorParameterType>("type", type,
                                                            {{"bool", AnimatorParameterType::Bool},
                                                             {"trigger", AnimatorParameterType::Trigger},
                                                             {"float", AnimatorParameterType::Float},
                                                             {"int", AnimatorParameterType::Int}});
        // With an unknown type the default is left unchecked, as there is no rule to check it
        // against.
        if (const Json* defaultValue = json.Value("default", Presence::Optional); defaultValue && typed) {
            ReadDefault(*defaultValue, json.Path("default"), type, parameter);
        }
        // A parameter without a usable name or type is left out, so conditions naming it are
        // reported as well.
        if (named && typed) {
            parameter.type = type;
            controller_.parameters.push_back(std::move(parameter));
        }
    }

    // Shared by both file forms. States are read first, whatever their place in the file, because
    // defaultState and the transitions refer to them by name.
    void ParseLayerBody(JsonObject& json, AnimatorLayer& layer) {
        if (const Json* states = json.Array("states", Presence::Required, kMaxEntries)) {
            if (states->empty()) in_.Error(json.Path("states"), "must have at least one state");
            for (std::size_t i = 0; i < states->size(); ++i)
                ParseState((*states)[i], JsonReader::Index(json.Path("states"), i), layer);
        }
        if (std::string defaultState;
            json.String("defaultState", defaultState, Presence::Required, Emptiness::MayBeEmpty)) {
            layer.defaultState = layer.FindState(defaultState);
            if (layer.defaultState < 0) {
                in_.Error(json.Path("defaultState"), "\"" + defaultState + "\" is not a state of this layer");
                // Keeps the index from staying at -1; the error above already rules the controller
                // out.
                layer.defaultState = 0;
            }
        }
        if (const Json* transitions = json.Array("transitions", Presence::Optional, kMaxEntries)) {
            for (std::size_t i = 0; i < transitions->size(); ++i) {
                ParseTransition((*transitions)[i], JsonReader::Index(json.Path("transitions"), i), layer);
            }
        }
    }

    // Adds one state to the layer. Its transitions are filled in later by ParseTransition, when
    // all names are known.
    void ParseState(const Json& value, const std::string& field, AnimatorLayer& layer) {
        JsonObject json = in_.Object(value, field);
        if (!json.valid()) return;
        json.OnlyKnown({"name", "clip", "speed", "loop", kNote});
        AnimatorState state;
        if (json.String("name", state.name, Presence::Required, Emptiness::MayBeEmpty)) {
            if (state.name.empty() || state.name == kAnyState) {
                in_.Error(json.Path("name"), "must be a name other than \"\" and \"*\"");
            } else if (layer.FindState(state.name) >= 0) {
                in_.Error(json.Path("name"), "\"" + state.name + "\" is declared twice in this layer");
            }
        }
        if (std::string clipName; json.String("clip", clipName, Presence::Optional, Emptiness::MayBeEmpty)) {
            if (!ValidClipName(clipName)) {
                in_.Error(json.Path("clip"), "\"" + clipName + "\" is not a clip name (letters, digits, _ and -)");
            } else {
                // Calling an empty std::function throws, so a missing resolver is turned into the
                // "could not be loaded" error instead.
                state.clip = clips_ ? clips_(clipName, clipErrors_) : nullptr;
                // Reported at the state in addition to the resolver's own messages, so the reader
                // sees both what is wrong with the clip and who uses it.
                if (!state.clip) in_.Error(json.Path("clip"), "clip \"" + clipName + "\" could not be loaded");
            }
        }
        // Negative speeds are out of range: Advance collects events only while a state's time
        // grows.
        json.Number("speed", state.speed, {0.0, 1e6}, Presence::Optional);
        // What counts is that the field is present, not its value: "loop": false has to override a
        // clip that loops.
        if (json.Bool("loop", state.loop, Presence::Optional)) state.overridesLoop = true;
        // Kept even when broken so that later names still resolve and every problem is reported.
        layer.states.push_back(std::move(state));
    }

    // The state a transition leaves from: -1 with `fromAny` for "*"; false when it names no state.
    bool ReadFrom(JsonObject& json, const AnimatorLayer& layer, int& from, bool& fromAny) {
        std::string fromName;
        if (!json.String("from", fromName, Presence::Required, Emptiness::MayBeEmpty)) return false;
        fromAny = fromName == kAnyState;
        // fromAny is what callers must test, since -1 also means a name that was not found.
        from = fromAny ? -1 : layer.FindState(fromName);
        if (!fromAny && from < 0) {
            in_.Error(json.Path("from"), "\"" + fromName + "\" is not a state of this layer (or \"*\")");
            return false;
        }
        return true;
    }

    // "*" has no special meaning here and is looked up like any other name.
    bool ReadTo(JsonObject& json, const AnimatorLayer& layer, AnimatorTransition& transition) {
        std::string toName;
        if (!json.String("to", toName, Presence::Required, Emptiness::MayBeEmpty)) return false;
        transition.to = layer.FindState(toName);
        if (transition.to < 0) {
            in_.Error(json.Path("to"), "\"" + toName + "\" is not a state of this layer");
            // transition.to is -1 at this point; returning false keeps the transition out of the
            // layer, so Enter never indexes with it.
            return false;
        }
        return true;
    }

    // Returns nothing; ParseTransition compares the error count before and after to learn whether
    // a field was bad.
    void ReadTiming(JsonObject& json, bool fromAny, AnimatorTransition& transition) {
        if (json.Number("exitTime", transition.exitTime, {0.0, 1e6}, Presence::Optional)) {
            // Presence sets the flag, so an exitTime of 0 counts as given and is enough for a
            // transition without conditions.
            transition.hasExitTime = true;
            if (fromAny) in_.Error(json.Path("exitTime"), "is not allowed on a transition from \"*\"");
        }
        json.Number("duration", transition.durationSeconds, {0.0, 1e6}, Presence::Optional);
        json.Number("offset", transition.offset, {0.0, 1.0}, Presence::Optional);
        // Even an explicit false is refused on a transition from a named state, where the flag
        // would have no effect.
        if (json.Bool("canTransitionToSelf", transition.canTransitionToSelf, Presence::Optional) && !fromAny) {
            in_.Error(json.Path("canTransitionToSelf"), "is only for transitions from \"*\"");
        }
    }

    // Reads all the parts before deciding, then adds the transition to the any-state list or to
    // the state it leaves. A transition with any error is dropped whole.
    void ParseTransition(const Json& value, const std::string& field, AnimatorLayer& layer) {
        JsonObject json = in_.Object(value, field);
        if (!json.valid()) return;
        json.OnlyKnown({"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf", kNote});
        AnimatorTransition transition;
        int from = -1;
        bool fromAny = false;
        bool ok = ReadFrom(json, layer, from, fromAny);
        // The call stands left of && so that it runs even when ok is already false; swapped, a bad
        // "from" would hide a bad "to". The conditions below follow the same order.
        ok = ReadTo(json, layer, transition) && ok;
        if (const Json* conditions = json.Array("conditions", Presence::Optional, kMaxEntries)) {
            for (std::size_t i = 0; i < conditions->size(); ++i) {
                ok = ParseCondition((*conditions)[i], JsonReader::Index(json.Path("conditions"), i), transition) && ok;
            }
        }
        const std::size_t errorsBefore = in_.errorCount();
        ReadTiming(json, fromAny, transition);
        ok = ok && in_.errorCount() == errorsBefore;
        // Tests ok too: when the only condition was rejected the list is empty as well, and a
        // second message would point at the wrong problem.
        if (transition.conditions.empty() && !transition.hasExitTime && ok) {
            in_.Error(field, "needs conditions or an exitTime (it would fire every frame)");
            ok = false;
        }
        if (!ok) return;
        if (fromAny) {
            layer.anyStateTransitions.push_back(std::move(transition));
        } else {
            // from is a valid index here, as ReadFrom succeeded, and the states are no longer
            // added to at this stage.
            layer.states[static_cast<std::size_t>(from)].transitions.push_back(std::move(transition));
        }
    }

    // Reads the threshold if the op needs one. parameter may be null when its name was unknown;
    // the value is then still checked to be a number.
    bool ReadValue(JsonObject& json, const AnimatorParameter* parameter, Mode mode, AnimatorCondition& condition) {
        const Json* value = json.Value("value", Presence::Optional);
        if (!TakesValue(mode)) {
            if (value) in_.Error(json.Path("value"), "is not used by this op");
            // An op without a value passes only when none was written, so {"op": "trigger",
            // "value": 1} is refused.
            return !value;
        }
        if (!value) {
            in_.Error(json.Path("value"), "missing");
            return false;
        }
        double v = 0.0;
        if (!in_.Number(*value, json.Path("value"), v)) return false;
        // An int compared with 2.5 is refused even for "greater" and "less".
        if (parameter && parameter->type == AnimatorParameterType::Int && !IsWhole(v)) {
            in_.Error(json.Path("value"), "must be a whole number for an int");
            return false;
        }
        condition.threshold = static_cast<float>(v);
        return true;
    }

    // Adds the condition only when parameter, op and value all hold up. With "speed" declared
    // first, {"parameter": "speed", "op": "greater", "value": 0.1} becomes index 0, Greater,
    // threshold 0.1.
    bool ParseCondition(const Json& value, const std::string& field, AnimatorTransition& transition) {
        JsonObject json = in_.Object(value, field);
        if (!json.valid()) return false;
        json.OnlyKnown({"parameter", "op", "value", kNote});
        AnimatorCondition condition;
        const AnimatorParameter* parameter = nullptr;
        if (std::string name; json.String("parameter", name, Presence::Required, Emptiness::MayBeEmpty)) {
            condition.parameter = controller_.FindParameter(name);
            if (condition.parameter < 0) {
                in_.Error(json.Path("parameter"), "\"" + name + "\" is not a declared parameter");
            } else {
                // The pointer stays good because no parameters are added once the layers are being
                // read.
                parameter = &controller_.parameters[static_cast<std::size_t>(condition.parameter)];
            }
        }
        Mode mode{};
        bool modeOk = json.Enum<Mode>("op", mode,
                                      {{"true", Mode::IsTrue},
                                       {"false", Mode::IsFalse},
                                       {"trigger", Mode::Triggered},
                                       {"greater", Mode::Greater},
                                       {"less", Mode::Less},
                                       {"equals", Mode::Equals},
                                       {"notEquals", Mode::NotEquals}});
        // Skipped for an unknown parameter, which has no type to compare with and has been
        // reported already.
        if (modeOk && parameter && !ModeFits(mode, parameter->type)) {
            in_.Error(json.Path("op"),
                      "does not fit the " + TypeName(parameter->type) + " parameter \"" + parameter->name + "\"");
            modeOk = false;
        }
        // Without a usable op it is unclear whether a value belongs here, so it is not checked and
        // no follow-on message appears.
        const bool valueOk = !modeOk || ReadValue(json, parameter, mode, condition);
        if (!parameter || !modeOk || !valueOk) return false;
        condition.mode = mode;
        transition.conditions.push_back(condition);
        return true;
    }

    // Returns std::string because the message above joins it to a literal with +, which two
    // character pointers do not allow.
    static std::string TypeName(AnimatorParameterType type) {
        switch (type) {
            case AnimatorParameterType::Bool:
                return "bool";
            case AnimatorParameterType::Trigger:
                return "trigger";
            case AnimatorParameterType::Float:
                return "float";
            case AnimatorParameterType::Int:
                return "int";
        }
        return "?";
    }

    // These members are references, so what the caller passes in must outlive the parser.
    JsonReader& in_;
    AnimatorController& controller_;
    const ClipResolver& clips_;
    std::vector<std::string>& clipErrors_;
};

}  // namespace

// Gives a controller or messages, not both. A failed JSON parse skips the controller altogether
// and leaves the reader's messages as the result.
AnimationLoadResult<AnimatorController> AnimationLoader::ParseController(std::string_view jsonText,
                                                                         std::string_view source,
                                                                         std::string controllerName,
                                                                         const ClipResolver& clips) {
    AnimationLoadResult<AnimatorController> result;
    JsonReader in{std::string(source)};
    Json root;
    // A clip's own problems are reported by its loader, in its file's words, before the controller's.
    std::vector<std::string> clipErrors;
    if (in.Parse(jsonText, root)) {
        auto controller = std::make_shared<AnimatorController>();
        controller->name = std::move(controllerName);
        ControllerParser(in, *controller, clips, clipErrors).Parse(root);
        // Both lists must be empty: a resolver may return a clip and still have appended a
        // message, and that rejects the controller too.
        if (in.ok() && clipErrors.empty()) result.value = std::move(controller);
    }
    // If the second state's clip has two problems, its two lines come first and the controller's
    // line for states[1].clip follows.
    result.errors = std::move(clipErrors);
    for (std::string& line : in.TakeErrorLines()) result.errors.push_back(std::move(line));
    return result;
}

}  // namespace engine
