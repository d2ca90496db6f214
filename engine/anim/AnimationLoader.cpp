#include "engine/anim/AnimationLoader.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/anim/JsonFields.hpp"
#include "engine/core/Math.hpp"

namespace engine {

namespace {

using anim_detail::Json;
using anim_detail::JsonFields;

// How a "property" of the file maps onto the clip's one-number tracks.
enum class ValueKind { Number, Pair, NumberOrPair, Alpha, Color, Bool };
struct PropertySpec {
    std::string_view name;
    ValueKind kind;
    std::array<AnimatedProperty, 4> channels;
    int channelCount;
};

constexpr std::array<PropertySpec, 14> kProperties{{
    {"rotation", ValueKind::Number, {AnimatedProperty::RotationZ}, 1},
    {"position.x", ValueKind::Number, {AnimatedProperty::PositionX}, 1},
    {"position.y", ValueKind::Number, {AnimatedProperty::PositionY}, 1},
    {"position", ValueKind::Pair, {AnimatedProperty::PositionX, AnimatedProperty::PositionY}, 2},
    {"scale.x", ValueKind::Number, {AnimatedProperty::ScaleX}, 1},
    {"scale.y", ValueKind::Number, {AnimatedProperty::ScaleY}, 1},
    {"scale", ValueKind::NumberOrPair, {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}, 2},
    {"alpha", ValueKind::Alpha, {AnimatedProperty::ColorA}, 1},
    {"color",
     ValueKind::Color,
     {AnimatedProperty::ColorR, AnimatedProperty::ColorG, AnimatedProperty::ColorB, AnimatedProperty::ColorA},
     4},
    {"color.r", ValueKind::Alpha, {AnimatedProperty::ColorR}, 1},
    {"color.g", ValueKind::Alpha, {AnimatedProperty::ColorG}, 1},
    {"color.b", ValueKind::Alpha, {AnimatedProperty::ColorB}, 1},
    {"color.a", ValueKind::Alpha, {AnimatedProperty::ColorA}, 1},
    {"active", ValueKind::Bool, {AnimatedProperty::Active}, 1},
}};

const PropertySpec* FindProperty(std::string_view name) {
    for (const PropertySpec& p : kProperties) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

std::optional<Interpolation> InterpolationByName(std::string_view name) {
    if (name == "linear") return Interpolation::Linear;
    if (name == "step") return Interpolation::Step;
    if (name == "easeIn") return Interpolation::EaseIn;
    if (name == "easeOut") return Interpolation::EaseOut;
    if (name == "easeInOut") return Interpolation::EaseInOut;
    return std::nullopt;
}

std::optional<Interpolation> ReadInterpolation(JsonFields& f, const Json& object, const std::string& field) {
    const auto name = f.StringMember(object, field, "interp", false);
    if (!name) return std::nullopt;
    const auto interpolation = InterpolationByName(*name);
    if (!interpolation) {
        f.Error(JsonFields::Key(field, "interp"),
                "\"" + *name + "\" is not one of linear, step, easeIn, easeOut, easeInOut");
    }
    return interpolation;
}

bool ValidPath(std::string_view path) {
    if (path.empty()) return true;
    if (path.front() == '/' || path.back() == '/') return false;
    return path.find("//") == std::string_view::npos;
}

bool ReadUnit(JsonFields& f, const Json& value, const std::string& field, float& out) {
    const auto v = f.AsNumber(value, field);
    if (!v) return false;
    if (*v < 0.0 || *v > 1.0) {
        f.Error(field, "must be between 0 and 1 (is " + JsonFields::Number(*v) + ")");
        return false;
    }
    out = static_cast<float>(*v);
    return true;
}

// Reads one key's value into the channels of the property; false (and reported) when it does not fit.
bool ReadValue(JsonFields& f, const PropertySpec& spec, const Json& value, const std::string& field,
               std::array<float, 4>& out) {
    const auto readPair = [&]() {
        if (!value.is_array() || value.size() != 2) {
            f.Error(field, "must be an array of two numbers [x, y]");
            return false;
        }
        const auto x = f.AsNumber(value[0], JsonFields::Index(field, 0));
        const auto y = f.AsNumber(value[1], JsonFields::Index(field, 1));
        if (!x || !y) return false;
        out[0] = static_cast<float>(*x);
        out[1] = static_cast<float>(*y);
        return true;
    };
    switch (spec.kind) {
        case ValueKind::Number: {
            const auto v = f.AsNumber(value, field);
            if (v) out[0] = static_cast<float>(*v);
            return v.has_value();
        }
        case ValueKind::Pair:
            return readPair();
        case ValueKind::NumberOrPair: {
            if (value.is_array()) return readPair();
            const auto v = f.AsNumber(value, field);
            if (v) out[0] = out[1] = static_cast<float>(*v);
            return v.has_value();
        }
        case ValueKind::Alpha:
            return ReadUnit(f, value, field, out[0]);
        case ValueKind::Color: {
            if (value.is_string()) {
                engine::Color c;
                if (!engine::Color::FromHex(value.get<std::string>().c_str(), c)) {
                    f.Error(field, "must be \"#RRGGBB\" or \"#RRGGBBAA\"");
                    return false;
                }
                out = {c.r, c.g, c.b, c.a};
                return true;
            }
            if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
                f.Error(field, "must be \"#RRGGBB\", \"#RRGGBBAA\" or an array [r, g, b] or [r, g, b, a]");
                return false;
            }
            out[3] = 1.0f;
            bool ok = true;
            for (std::size_t i = 0; i < value.size(); ++i)
                ok = ReadUnit(f, value[i], JsonFields::Index(field, i), out[i]) && ok;
            return ok;
        }
        case ValueKind::Bool:
            if (!value.is_boolean()) {
                f.Error(field, "must be true or false");
                return false;
            }
            out[0] = value.get<bool>() ? 1.0f : 0.0f;
            return true;
    }
    return false;
}

class ClipParser {
  public:
    ClipParser(JsonFields& f, AnimationClip& clip) : f_(f), clip_(clip) {}

    void Parse(const Json& root) {
        if (!f_.RequireObject(root, "")) return;
        f_.CheckKeys(root, "", {"length", "loop", "tracks", "events"});
        if (const auto length = f_.NumberMember(root, "", "length", true)) {
            if (*length > 0.0) {
                clip_.lengthSeconds = static_cast<float>(*length);
                lengthKnown_ = true;
            } else {
                f_.Error("length", "must be greater than 0 (is " + JsonFields::Number(*length) + ")");
            }
        }
        if (const auto loop = f_.BoolMember(root, "", "loop", true)) clip_.loop = *loop;
        if (const Json* tracks = f_.ArrayMember(root, "", "tracks", true)) {
            for (std::size_t i = 0; i < tracks->size(); ++i) ParseTrack((*tracks)[i], JsonFields::Index("tracks", i));
        }
        if (const Json* events = f_.ArrayMember(root, "", "events", false)) {
            for (std::size_t i = 0; i < events->size(); ++i) ParseEvent((*events)[i], JsonFields::Index("events", i));
            std::stable_sort(clip_.events.begin(), clip_.events.end(),
                             [](const AnimationClip::Event& a, const AnimationClip::Event& b) {
                                 return a.timeSeconds < b.timeSeconds;
                             });
        }
    }

  private:
    // A time inside the clip; reported when outside 0..length.
    std::optional<float> ReadTime(const Json& object, const std::string& field) {
        const auto t = f_.NumberMember(object, field, "t", true);
        if (!t) return std::nullopt;
        if (*t < 0.0 || (lengthKnown_ && *t > clip_.lengthSeconds + 1e-6)) {
            f_.Error(JsonFields::Key(field, "t"), "must be between 0 and the clip's length " +
                                                      JsonFields::Number(clip_.lengthSeconds) + " (is " +
                                                      JsonFields::Number(*t) + ")");
            return std::nullopt;
        }
        return static_cast<float>(std::min<double>(*t, clip_.lengthSeconds));
    }

    void ParseTrack(const Json& track, const std::string& field) {
        if (!f_.RequireObject(track, field)) return;
        const std::size_t errorsBefore = f_.errorCount();
        f_.CheckKeys(track, field, {"path", "property", "relative", "interp", "keys"});
        const auto path = f_.StringMember(track, field, "path", true);
        if (path && !ValidPath(*path)) {
            f_.Error(JsonFields::Key(field, "path"),
                     "\"" + *path + "\" has an empty name (leading, trailing or double '/')");
        }
        const PropertySpec* spec = nullptr;
        if (const auto property = f_.StringMember(track, field, "property", true)) {
            spec = FindProperty(*property);
            if (!spec) {
                f_.Error(
                    JsonFields::Key(field, "property"),
                    "\"" + *property +
                        "\" is not one of rotation, position, position.x, position.y, scale, scale.x, scale.y, alpha, "
                        "color, color.r, color.g, color.b, color.a, active");
            } else if (spec->kind == ValueKind::Bool && path && path->empty()) {
                f_.Error(JsonFields::Key(field, "property"),
                         "\"active\" cannot drive the animated object itself (it would switch off its own animation)");
            }
        }
        const bool stepped = spec && spec->kind == ValueKind::Bool;
        const bool relative = f_.BoolMember(track, field, "relative", false).value_or(false);
        if (stepped && relative) f_.Error(JsonFields::Key(field, "relative"), "an \"active\" track cannot be relative");
        auto trackInterpolation = ReadInterpolation(f_, track, field);
        if (stepped && trackInterpolation && *trackInterpolation != Interpolation::Step) {
            f_.Error(JsonFields::Key(field, "interp"), "an \"active\" track is always stepped");
        }
        const Json* keys = f_.ArrayMember(track, field, "keys", true);
        if (keys && keys->empty()) f_.Error(JsonFields::Key(field, "keys"), "must have at least one key");

        std::array<std::vector<Keyframe>, 4> channels;
        if (keys && spec) ReadKeys(*keys, JsonFields::Key(field, "keys"), *spec, trackInterpolation, channels);
        if (f_.errorCount() != errorsBefore || !spec || !path) return;

        for (int c = 0; c < spec->channelCount; ++c) {
            const AnimatedProperty property = spec->channels[static_cast<std::size_t>(c)];
            if (clip_.FindTrack(*path, property)) {
                f_.Error(JsonFields::Key(field, "property"), "drives " + std::string(AnimatedPropertyName(property)) +
                                                                 " of \"" + *path + "\" a second time");
                return;
            }
        }
        for (int c = 0; c < spec->channelCount; ++c) {
            clip_.tracks.push_back({*path, spec->channels[static_cast<std::size_t>(c)],
                                    AnimationCurve(std::move(channels[static_cast<std::size_t>(c)])), relative});
        }
    }

    void ReadKeys(const Json& keys, const std::string& field, const PropertySpec& spec,
                  std::optional<Interpolation> trackInterpolation, std::array<std::vector<Keyframe>, 4>& channels) {
        const bool stepped = spec.kind == ValueKind::Bool;
        float previous = -std::numeric_limits<float>::infinity();
        for (std::size_t j = 0; j < keys.size(); ++j) {
            const std::string keyField = JsonFields::Index(field, j);
            const Json& key = keys[j];
            if (!f_.RequireObject(key, keyField)) continue;
            f_.CheckKeys(key, keyField, {"t", "v", "interp"});
            const auto t = ReadTime(key, keyField);
            if (t && *t < previous) {
                f_.Error(JsonFields::Key(keyField, "t"), "is before the previous key (" + JsonFields::Number(*t) +
                                                             " < " + JsonFields::Number(previous) + ")");
            }
            if (t) previous = std::max(previous, *t);
            auto interpolation = ReadInterpolation(f_, key, keyField);
            if (stepped && interpolation && *interpolation != Interpolation::Step) {
                f_.Error(JsonFields::Key(keyField, "interp"), "an \"active\" track is always stepped");
            }
            std::array<float, 4> values{};
            const Json* v = f_.Member(key, keyField, "v", true);
            const bool valueOk = v && ReadValue(f_, spec, *v, JsonFields::Key(keyField, "v"), values);
            if (!t || !valueOk) continue;
            Interpolation shape = interpolation.value_or(trackInterpolation.value_or(Interpolation::Linear));
            if (stepped) shape = Interpolation::Step;
            for (int c = 0; c < spec.channelCount; ++c) {
                channels[static_cast<std::size_t>(c)].push_back({*t, values[static_cast<std::size_t>(c)], shape});
            }
        }
    }

    void ParseEvent(const Json& event, const std::string& field) {
        if (!f_.RequireObject(event, field)) return;
        f_.CheckKeys(event, field, {"t", "name"});
        const auto t = ReadTime(event, field);
        const auto name = f_.StringMember(event, field, "name", true);
        if (name && name->empty()) f_.Error(JsonFields::Key(field, "name"), "must not be empty");
        if (t && name && !name->empty()) clip_.events.push_back({*t, *name});
    }

    JsonFields& f_;
    AnimationClip& clip_;
    bool lengthKnown_ = false;
};

bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

}  // namespace

AnimationLoadResult<AnimationClip> AnimationLoader::ParseClip(std::string_view jsonText, std::string_view source,
                                                              std::string clipName) {
    AnimationLoadResult<AnimationClip> result;
    JsonFields fields(source, result.errors);
    Json root;
    if (!fields.Parse(jsonText, root)) return result;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(clipName);
    ClipParser(fields, *clip).Parse(root);
    if (result.errors.empty()) result.value = std::move(clip);
    return result;
}

AnimationLoadResult<AnimationClip> AnimationLoader::LoadClip(const std::filesystem::path& file) {
    std::string text;
    if (!ReadWholeFile(file, text)) {
        AnimationLoadResult<AnimationClip> result;
        result.errors.push_back(file.string() + ": cannot be read");
        return result;
    }
    return ParseClip(text, file.string(), file.stem().string());
}

ClipResolver AnimationLoader::FolderResolver(std::filesystem::path folder) {
    return [folder = std::move(folder)](std::string_view clipName, std::vector<std::string>& errors) {
        auto result = LoadClip(folder / (std::string(clipName) + ".json"));
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
        return result.value;
    };
}

AnimationLoadResult<AnimatorController> AnimationLoader::LoadController(const std::filesystem::path& file,
                                                                        const ClipResolver& clips) {
    std::string text;
    if (!ReadWholeFile(file, text)) {
        AnimationLoadResult<AnimatorController> result;
        result.errors.push_back(file.string() + ": cannot be read");
        return result;
    }
    return ParseController(text, file.string(), file.stem().string(), clips);
}

}  // namespace engine
