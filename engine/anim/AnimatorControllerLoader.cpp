// The controller half of AnimationLoader.

#include <cmath>

#include "engine/anim/AnimationLoader.hpp"
#include "engine/anim/JsonFields.hpp"

namespace engine {

namespace {

using anim_detail::Json;
using anim_detail::JsonFields;
using Mode = AnimatorCondition::Mode;

constexpr std::string_view kAnyState = "*";

std::optional<AnimatorParameterType> ParameterTypeByName(std::string_view name) {
    if (name == "bool") return AnimatorParameterType::Bool;
    if (name == "trigger") return AnimatorParameterType::Trigger;
    if (name == "float") return AnimatorParameterType::Float;
    if (name == "int") return AnimatorParameterType::Int;
    return std::nullopt;
}

std::optional<Mode> ModeByName(std::string_view name) {
    if (name == "true") return Mode::IsTrue;
    if (name == "false") return Mode::IsFalse;
    if (name == "trigger") return Mode::Triggered;
    if (name == "greater") return Mode::Greater;
    if (name == "less") return Mode::Less;
    if (name == "equals") return Mode::Equals;
    if (name == "notEquals") return Mode::NotEquals;
    return std::nullopt;
}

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

bool TakesValue(Mode mode) { return mode != Mode::IsTrue && mode != Mode::IsFalse && mode != Mode::Triggered; }

bool IsWhole(double v) { return std::floor(v) == v && std::fabs(v) < 2e9; }

// Clip names become file names: keep them to plain names so a state cannot point outside the folder.
bool ValidClipName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

class ControllerParser {
  public:
    ControllerParser(JsonFields& f, AnimatorController& controller, const ClipResolver& clips,
                     std::vector<std::string>& errors)
        : f_(f), controller_(controller), clips_(clips), errors_(errors) {}

    void Parse(const Json& root) {
        if (!f_.RequireObject(root, "")) return;
        const bool layered = root.contains("layers");
        if (layered) {
            f_.CheckKeys(root, "", {"rig", "parameters", "layers"});
        } else {
            f_.CheckKeys(root, "", {"rig", "parameters", "defaultState", "states", "transitions"});
        }
        if (const auto rig = f_.StringMember(root, "", "rig", false)) controller_.rig = *rig;
        if (const Json* parameters = f_.ArrayMember(root, "", "parameters", true)) {
            for (std::size_t i = 0; i < parameters->size(); ++i) {
                ParseParameter((*parameters)[i], JsonFields::Index("parameters", i));
            }
        }
        if (!layered) {
            AnimatorLayer layer;
            layer.name = "base";
            ParseLayerBody(root, "", layer);
            controller_.layers.push_back(std::move(layer));
            return;
        }
        const Json* layers = f_.ArrayMember(root, "", "layers", true);
        if (!layers) return;
        if (layers->empty()) f_.Error("layers", "must have at least one layer");
        for (std::size_t i = 0; i < layers->size(); ++i) {
            const std::string field = JsonFields::Index("layers", i);
            const Json& layerJson = (*layers)[i];
            if (!f_.RequireObject(layerJson, field)) continue;
            f_.CheckKeys(layerJson, field, {"name", "defaultState", "states", "transitions"});
            AnimatorLayer layer;
            if (const auto name = f_.StringMember(layerJson, field, "name", true)) layer.name = *name;
            ParseLayerBody(layerJson, field, layer);
            controller_.layers.push_back(std::move(layer));
        }
    }

  private:
    void ParseParameter(const Json& json, const std::string& field) {
        if (!f_.RequireObject(json, field)) return;
        f_.CheckKeys(json, field, {"name", "type", "default"});
        AnimatorParameter parameter;
        const auto name = f_.StringMember(json, field, "name", true);
        if (name) {
            if (name->empty()) f_.Error(JsonFields::Key(field, "name"), "must not be empty");
            if (controller_.FindParameter(*name) >= 0) {
                f_.Error(JsonFields::Key(field, "name"), "\"" + *name + "\" is declared twice");
            }
            parameter.name = *name;
        }
        const auto typeName = f_.StringMember(json, field, "type", true);
        std::optional<AnimatorParameterType> type;
        if (typeName) {
            type = ParameterTypeByName(*typeName);
            if (!type)
                f_.Error(JsonFields::Key(field, "type"),
                         "\"" + *typeName + "\" is not one of bool, trigger, float, int");
        }
        if (const Json* value = f_.Member(json, field, "default", false); value && type) {
            const std::string valueField = JsonFields::Key(field, "default");
            switch (*type) {
                case AnimatorParameterType::Bool:
                    if (value->is_boolean())
                        parameter.defaultValue = value->get<bool>() ? 1.0f : 0.0f;
                    else
                        f_.Error(valueField, "must be true or false for a bool");
                    break;
                case AnimatorParameterType::Trigger:
                    f_.Error(valueField, "a trigger has no default (it starts unset)");
                    break;
                case AnimatorParameterType::Float:
                    if (const auto v = f_.AsNumber(*value, valueField)) parameter.defaultValue = static_cast<float>(*v);
                    break;
                case AnimatorParameterType::Int:
                    if (const auto v = f_.AsNumber(*value, valueField)) {
                        if (IsWhole(*v))
                            parameter.defaultValue = static_cast<float>(*v);
                        else
                            f_.Error(valueField, "must be a whole number for an int");
                    }
                    break;
            }
        }
        if (name && type) {
            parameter.type = *type;
            controller_.parameters.push_back(std::move(parameter));
        }
    }

    void ParseLayerBody(const Json& json, const std::string& field, AnimatorLayer& layer) {
        if (const Json* states = f_.ArrayMember(json, field, "states", true)) {
            if (states->empty()) f_.Error(JsonFields::Key(field, "states"), "must have at least one state");
            const std::string statesField = JsonFields::Key(field, "states");
            for (std::size_t i = 0; i < states->size(); ++i)
                ParseState((*states)[i], JsonFields::Index(statesField, i), layer);
        }
        if (const auto defaultState = f_.StringMember(json, field, "defaultState", true)) {
            layer.defaultState = layer.FindState(*defaultState);
            if (layer.defaultState < 0) {
                f_.Error(JsonFields::Key(field, "defaultState"),
                         "\"" + *defaultState + "\" is not a state of this layer");
                layer.defaultState = 0;
            }
        }
        if (const Json* transitions = f_.ArrayMember(json, field, "transitions", false)) {
            const std::string transitionsField = JsonFields::Key(field, "transitions");
            for (std::size_t i = 0; i < transitions->size(); ++i) {
                ParseTransition((*transitions)[i], JsonFields::Index(transitionsField, i), layer);
            }
        }
    }

    void ParseState(const Json& json, const std::string& field, AnimatorLayer& layer) {
        if (!f_.RequireObject(json, field)) return;
        f_.CheckKeys(json, field, {"name", "clip", "speed", "loop"});
        AnimatorState state;
        const auto name = f_.StringMember(json, field, "name", true);
        if (name) {
            if (name->empty() || *name == kAnyState) {
                f_.Error(JsonFields::Key(field, "name"), "must be a name other than \"\" and \"*\"");
            } else if (layer.FindState(*name) >= 0) {
                f_.Error(JsonFields::Key(field, "name"), "\"" + *name + "\" is declared twice in this layer");
            }
            state.name = *name;
        }
        if (const auto clipName = f_.StringMember(json, field, "clip", false)) {
            if (!ValidClipName(*clipName)) {
                f_.Error(JsonFields::Key(field, "clip"),
                         "\"" + *clipName + "\" is not a clip name (letters, digits, _ and -)");
            } else {
                state.clip = clips_ ? clips_(*clipName, errors_) : nullptr;
                if (!state.clip)
                    f_.Error(JsonFields::Key(field, "clip"), "clip \"" + *clipName + "\" could not be loaded");
            }
        }
        if (const auto speed = f_.NumberMember(json, field, "speed", false)) {
            if (*speed < 0.0) f_.Error(JsonFields::Key(field, "speed"), "must not be negative");
            state.speed = static_cast<float>(*speed);
        }
        if (const auto loop = f_.BoolMember(json, field, "loop", false)) {
            state.overridesLoop = true;
            state.loop = *loop;
        }
        // Kept even when broken so that later names still resolve and every problem is reported.
        layer.states.push_back(std::move(state));
    }

    void ParseTransition(const Json& json, const std::string& field, AnimatorLayer& layer) {
        if (!f_.RequireObject(json, field)) return;
        f_.CheckKeys(json, field,
                     {"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
        AnimatorTransition transition;
        int from = -1;
        bool fromAny = false;
        bool ok = true;
        if (const auto fromName = f_.StringMember(json, field, "from", true)) {
            fromAny = *fromName == kAnyState;
            from = fromAny ? -1 : layer.FindState(*fromName);
            if (!fromAny && from < 0) {
                f_.Error(JsonFields::Key(field, "from"),
                         "\"" + *fromName + "\" is not a state of this layer (or \"*\")");
                ok = false;
            }
        } else {
            ok = false;
        }
        if (const auto toName = f_.StringMember(json, field, "to", true)) {
            transition.to = layer.FindState(*toName);
            if (transition.to < 0) {
                f_.Error(JsonFields::Key(field, "to"), "\"" + *toName + "\" is not a state of this layer");
                ok = false;
            }
        } else {
            ok = false;
        }
        if (const Json* conditions = f_.ArrayMember(json, field, "conditions", false)) {
            const std::string conditionsField = JsonFields::Key(field, "conditions");
            for (std::size_t i = 0; i < conditions->size(); ++i) {
                ok = ParseCondition((*conditions)[i], JsonFields::Index(conditionsField, i), transition) && ok;
            }
        }
        if (const auto exitTime = f_.NumberMember(json, field, "exitTime", false)) {
            transition.hasExitTime = true;
            transition.exitTime = static_cast<float>(*exitTime);
            if (*exitTime < 0.0) f_.Error(JsonFields::Key(field, "exitTime"), "must not be negative");
            if (fromAny) f_.Error(JsonFields::Key(field, "exitTime"), "is not allowed on a transition from \"*\"");
        }
        if (const auto duration = f_.NumberMember(json, field, "duration", false)) {
            if (*duration < 0.0) f_.Error(JsonFields::Key(field, "duration"), "must not be negative");
            transition.durationSeconds = static_cast<float>(*duration);
        }
        if (const auto offset = f_.NumberMember(json, field, "offset", false)) {
            if (*offset < 0.0 || *offset > 1.0) f_.Error(JsonFields::Key(field, "offset"), "must be between 0 and 1");
            transition.offset = static_cast<float>(*offset);
        }
        if (const auto toSelf = f_.BoolMember(json, field, "canTransitionToSelf", false)) {
            if (!fromAny) f_.Error(JsonFields::Key(field, "canTransitionToSelf"), "is only for transitions from \"*\"");
            transition.canTransitionToSelf = *toSelf;
        }
        if (transition.conditions.empty() && !transition.hasExitTime && ok) {
            f_.Error(field, "needs conditions or an exitTime (it would fire every frame)");
            ok = false;
        }
        if (!ok) return;
        if (fromAny) {
            layer.anyStateTransitions.push_back(std::move(transition));
        } else {
            layer.states[static_cast<std::size_t>(from)].transitions.push_back(std::move(transition));
        }
    }

    bool ParseCondition(const Json& json, const std::string& field, AnimatorTransition& transition) {
        if (!f_.RequireObject(json, field)) return false;
        f_.CheckKeys(json, field, {"parameter", "op", "value"});
        AnimatorCondition condition;
        const AnimatorParameter* parameter = nullptr;
        if (const auto name = f_.StringMember(json, field, "parameter", true)) {
            condition.parameter = controller_.FindParameter(*name);
            if (condition.parameter < 0) {
                f_.Error(JsonFields::Key(field, "parameter"), "\"" + *name + "\" is not a declared parameter");
            } else {
                parameter = &controller_.parameters[static_cast<std::size_t>(condition.parameter)];
            }
        }
        std::optional<Mode> mode;
        if (const auto opName = f_.StringMember(json, field, "op", true)) {
            mode = ModeByName(*opName);
            if (!mode) {
                f_.Error(JsonFields::Key(field, "op"),
                         "\"" + *opName + "\" is not one of true, false, trigger, greater, less, equals, notEquals");
            } else if (parameter && !ModeFits(*mode, parameter->type)) {
                f_.Error(JsonFields::Key(field, "op"), "\"" + *opName + "\" does not fit the " +
                                                           TypeName(parameter->type) + " parameter \"" +
                                                           parameter->name + "\"");
                mode.reset();
            }
        }
        const Json* value = f_.Member(json, field, "value", false);
        bool valueOk = true;
        if (mode && TakesValue(*mode)) {
            if (!value) {
                f_.Error(JsonFields::Key(field, "value"), "is missing");
                valueOk = false;
            } else if (const auto v = f_.AsNumber(*value, JsonFields::Key(field, "value"))) {
                if (parameter && parameter->type == AnimatorParameterType::Int && !IsWhole(*v)) {
                    f_.Error(JsonFields::Key(field, "value"), "must be a whole number for an int");
                    valueOk = false;
                }
                condition.threshold = static_cast<float>(*v);
            } else {
                valueOk = false;
            }
        } else if (mode && value) {
            f_.Error(JsonFields::Key(field, "value"), "is not used by this op");
            valueOk = false;
        }
        if (!parameter || !mode || !valueOk) return false;
        condition.mode = *mode;
        transition.conditions.push_back(condition);
        return true;
    }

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

    JsonFields& f_;
    AnimatorController& controller_;
    const ClipResolver& clips_;
    std::vector<std::string>& errors_;
};

}  // namespace

AnimationLoadResult<AnimatorController> AnimationLoader::ParseController(std::string_view jsonText,
                                                                         std::string_view source,
                                                                         std::string controllerName,
                                                                         const ClipResolver& clips) {
    AnimationLoadResult<AnimatorController> result;
    JsonFields fields(source, result.errors);
    Json root;
    if (!fields.Parse(jsonText, root)) return result;
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::move(controllerName);
    ControllerParser(fields, *controller, clips, result.errors).Parse(root);
    if (result.errors.empty()) result.value = std::move(controller);
    return result;
}

}  // namespace engine
