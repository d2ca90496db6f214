/*
 * Turns JSON text into animation clips and reports as many problems as it can in one run instead
 * of stopping at the first. The reader collects the messages while ClipParser fills the clip, and
 * ParseClip hands the clip out only when there are none. The length is read first because key and
 * event times are checked against it. A property with several numbers, such as "position", is
 * split into one single-number track per channel. The file-based functions read the text, take the
 * asset's name from the file name and pass both to the parsers.
 */
#include "engine/anim/AnimationLoader.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/Math.hpp"
#include "engine/system/JsonObject.hpp"

namespace engine {

namespace {

// A note for people may sit in any object of these files.
constexpr std::string_view kNote = "note";
constexpr std::size_t kMaxTracks = 256;
constexpr std::size_t kMaxKeys = 1024;

// How a "property" of the file maps onto the clip's one-number tracks.
enum class ValueKind { Number, Pair, NumberOrPair, Alpha, Color, Bool };
// Only the first channelCount entries of channels count. The rest are zero-filled, which reads as
// RotationZ, so loops must stop at channelCount.
struct PropertySpec {
    std::string_view name;
    ValueKind kind;
    std::array<AnimatedProperty, 4> channels;
    int channelCount;
};

// The array size must match the number of entries: a spare slot would have an empty name, and a
// "property" of "" would match it. "alpha" and "color.a" drive the same channel, so ParseTrack
// rejects the two together on one path.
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

// No value comes back both for a missing "interp" and for an unknown one. The unknown one has been
// reported by then, so callers can fall back to a default in either case.
std::optional<Interpolation> ReadInterpolation(JsonObject& object) {
    std::string name;
    if (!object.String("interp", name, Presence::Optional, Emptiness::MayBeEmpty)) return std::nullopt;
    const auto interpolation = InterpolationByName(name);
    if (!interpolation) {
        object.reader().Error(object.Path("interp"),
                              "\"" + name + "\" is not one of linear, step, easeIn, easeOut, easeInOut");
    }
    return interpolation;
}

// "arm/hand" and "" pass; "/arm", "arm/" and "arm//hand" do not, as each would hold an empty child
// name.
bool ValidPath(std::string_view path) {
    if (path.empty()) return true;
    if (path.front() == '/' || path.back() == '/') return false;
    return path.find("//") == std::string_view::npos;
}

constexpr NumberRange kUnit{0.0, 1.0};

// Reads one key's value into the channels of the property; false (and reported) when it does not fit.
bool ReadValue(JsonReader& in, const PropertySpec& spec, const Json& value, const std::string& field,
               std::array<float, 4>& out) {
    const auto readPair = [&]() {
        Vector2 pair;
        if (!in.Point(value, field, pair)) return false;
        out[0] = pair.x;
        out[1] = pair.y;
        return true;
    };
    switch (spec.kind) {
        case ValueKind::Number:
            return in.Number(value, field, out[0]);
        case ValueKind::Pair:
            return readPair();
        case ValueKind::NumberOrPair:
            if (value.is_array()) return readPair();
            if (!in.Number(value, field, out[0])) return false;
            // A single number scales both axes alike: 1.5 becomes 1.5, 1.5.
            out[1] = out[0];
            return true;
        case ValueKind::Alpha:
            return in.Number(value, field, out[0], kUnit);
        case ValueKind::Color: {
            if (value.is_string()) {
                engine::Color c;
                if (!in.Colour(value, field, c)) return false;
                out = {c.r, c.g, c.b, c.a};
                return true;
            }
            if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
                in.Error(field, "expected \"#RRGGBB\", \"#RRGGBBAA\" or an array [r, g, b] or [r, g, b, a]");
                return false;
            }
            // An array of three leaves alpha at 1; a fourth element overwrites it in the loop.
            out[3] = 1.0f;
            bool ok = true;
            // Number stands to the left of && so that it runs for every element, and one bad
            // channel does not hide the messages for the others.
            for (std::size_t i = 0; i < value.size(); ++i)
                ok = in.Number(value[i], JsonReader::Index(field, i), out[i], kUnit) && ok;
            return ok;
        }
        case ValueKind::Bool: {
            bool on = false;
            if (!in.Bool(value, field, on)) return false;
            // Stored as a number like any other track; 1 and 0 lie on either side of the 0.5 at
            // which Active switches.
            out[0] = on ? 1.0f : 0.0f;
            return true;
        }
    }
    return false;
}

// Fills one clip from one document. It writes straight into the clip, which may be left half
// filled after an error, so the caller must check the reader before using it.
class ClipParser {
  public:
    ClipParser(JsonReader& in, AnimationClip& clip) : in_(in), clip_(clip) {}

    void Parse(const Json& document) {
        JsonObject root = in_.Object(document, "");
        if (!root.valid()) return;
        root.OnlyKnown({"length", "loop", "tracks", "events", kNote});
        double length = 0.0;
        if (root.Number("length", length)) {
            if (length > 0.0) {
                clip_.lengthSeconds = static_cast<float>(length);
                // While this stays false, ReadTime skips the upper limit, so that a bad length is
                // not reported again at each key and event.
                lengthKnown_ = true;
            } else {
                in_.Error("length", "must be greater than 0 (is " + JsonReader::Describe(length) + ")");
            }
        }
        root.Bool("loop", clip_.loop);
        if (const Json* tracks = root.Array("tracks", Presence::Required, kMaxTracks)) {
            for (std::size_t i = 0; i < tracks->size(); ++i) ParseTrack((*tracks)[i], JsonReader::Index("tracks", i));
        }
        if (const Json* events = root.Array("events", Presence::Optional, kMaxKeys)) {
            for (std::size_t i = 0; i < events->size(); ++i) ParseEvent((*events)[i], JsonReader::Index("events", i));
            // The file may list events in any order, but CollectEvents passes them on in the order
            // of the vector. The stable sort keeps events at the same time in file order.
            std::stable_sort(clip_.events.begin(), clip_.events.end(),
                             [](const AnimationClip::Event& a, const AnimationClip::Event& b) {
                                 return a.timeSeconds < b.timeSeconds;
                             });
        }
    }

  private:
    // A time inside the clip; reported when outside 0..length.
    std::optional<float> ReadTime(JsonObject& object) {
        double t = 0.0;
        if (!object.Number("t", t)) return std::nullopt;
        // The length was rounded to float while t is still a double: 0.7 is stored as about
        // 0.69999999, so a key at 0.7 would be refused without the small tolerance.
        if (t < 0.0 || (lengthKnown_ && t > clip_.lengthSeconds + 1e-6)) {
            in_.Error(object.Path("t"), "must be between 0 and the clip's length " +
                                            JsonReader::Describe(clip_.lengthSeconds) + " (is " +
                                            JsonReader::Describe(t) + ")");
            return std::nullopt;
        }
        // Pulls a time let through by the tolerance back to the length, so no key or event lies
        // past the end.
        return static_cast<float>(std::min<double>(t, clip_.lengthSeconds));
    }

    // The spec is returned even when "active" is refused for the object itself, so that ParseTrack
    // can go on to check the keys; the reported error then keeps the track out. An unreadable path
    // arrives as no value and skips that check.
    const PropertySpec* ReadProperty(JsonObject& track, const std::optional<std::string>& path) {
        std::string property;
        if (!track.String("property", property, Presence::Required, Emptiness::MayBeEmpty)) return nullptr;
        const PropertySpec* spec = FindProperty(property);
        if (!spec) {
            in_.Error(
                track.Path("property"),
                "\"" + property +
                    "\" is not one of rotation, position, position.x, position.y, scale, scale.x, scale.y, alpha, "
                    "color, color.r, color.g, color.b, color.a, active");
        } else if (spec->kind == ValueKind::Bool && path && path->empty()) {
            in_.Error(track.Path("property"),
                      "\"active\" cannot drive the animated object itself (it would switch off its own animation)");
        }
        return spec;
    }

    void ParseTrack(const Json& value, const std::string& field) {
        JsonObject track = in_.Object(value, field);
        if (!track.valid()) return;
        // Comparing with this count later tells whether this track failed, whatever went wrong in
        // earlier ones.
        const std::size_t errorsBefore = in_.errorCount();
        track.OnlyKnown({"path", "property", "relative", "interp", "keys", kNote});
        std::optional<std::string> path;
        if (std::string text; track.String("path", text, Presence::Required, Emptiness::MayBeEmpty)) path = text;
        if (path && !ValidPath(*path)) {
            in_.Error(track.Path("path"), "\"" + *path + "\" has an empty name (leading, trailing or double '/')");
        }
        const PropertySpec* spec = ReadProperty(track, path);
        const bool stepped = spec && spec->kind == ValueKind::Bool;
        bool relative = false;
        track.Bool("relative", relative, Presence::Optional);
        if (stepped && relative) in_.Error(track.Path("relative"), "an \"active\" track cannot be relative");
        auto trackInterpolation = ReadInterpolation(track);
        if (stepped && trackInterpolation && *trackInterpolation != Interpolation::Step) {
            in_.Error(track.Path("interp"), "an \"active\" track is always stepped");
        }
        const Json* keys = track.Array("keys", Presence::Required, kMaxKeys);
        if (keys && keys->empty()) in_.Error(track.Path("keys"), "must have at least one key");

        std::array<std::vector<Keyframe>, 4> channels;
        if (keys && spec) ReadKeys(*keys, track.Path("keys"), *spec, trackInterpolation, channels);
        // Reached only after all fields and keys were checked, so one run reports everything wrong
        // with the track. A track with any error adds nothing to the clip.
        if (in_.errorCount() != errorsBefore || !spec || !path) return;

        // All channels are checked before the loop below adds any. With "position.x" already
        // there, a "position" track on the same path is refused whole and does not leave a lone
        // position.y behind.
        for (int c = 0; c < spec->channelCount; ++c) {
            const AnimatedProperty property = spec->channels[static_cast<std::size_t>(c)];
            if (clip_.FindTrack(*path, property)) {
                in_.Error(track.Path("property"), "drives " + std::string(AnimatedPropertyName(property)) + " of \"" +
                                                      *path + "\" a second time");
                return;
            }
        }
        for (int c = 0; c < spec->channelCount; ++c) {
            // Each channel becomes a track of its own, with the same path and the same relative
            // flag.
            clip_.tracks.push_back({*path, spec->channels[static_cast<std::size_t>(c)],
                                    AnimationCurve(std::move(channels[static_cast<std::size_t>(c)])), relative});
        }
    }

    // Appends one keyframe per channel for each good key, so the channel lists stay equal in
    // length and share their times. Bad keys are reported and skipped while the rest are still
    // checked.
    void ReadKeys(const Json& keys, const std::string& field, const PropertySpec& spec,
                  std::optional<Interpolation> trackInterpolation, std::array<std::vector<Keyframe>, 4>& channels) {
        const bool stepped = spec.kind == ValueKind::Bool;
        // Lower than any time, so the first key always passes the order check.
        float previous = -std::numeric_limits<float>::infinity();
        for (std::size_t j = 0; j < keys.size(); ++j) {
            JsonObject key = in_.Object(keys[j], JsonReader::Index(field, j));
            if (!key.valid()) continue;
            key.OnlyKnown({"t", "v", "interp", kNote});
            const auto t = ReadTime(key);
            // Equal times are allowed, since two keys at one time make a jump in the curve.
            if (t && *t < previous) {
                in_.Error(key.Path("t"), "is before the previous key (" + JsonReader::Describe(*t) + " < " +
                                             JsonReader::Describe(previous) + ")");
            }
            // Keeps the latest time seen, not the last one read: with keys at 0, 2, 1 and 1.5,
            // both 1 and 1.5 are reported against 2.
            if (t) previous = std::max(previous, *t);
            auto interpolation = ReadInterpolation(key);
            if (stepped && interpolation && *interpolation != Interpolation::Step) {
                in_.Error(key.Path("interp"), "an \"active\" track is always stepped");
            }
            std::array<float, 4> values{};
            const Json* v = key.Value("v");
            const bool valueOk = v && ReadValue(in_, spec, *v, key.Path("v"), values);
            // Checked only after both fields were read, so a key with a bad time still gets its
            // value checked.
            if (!t || !valueOk) continue;
            // The key's own "interp" wins, then the track's, then linear.
            Interpolation shape = interpolation.value_or(trackInterpolation.value_or(Interpolation::Linear));
            // Needed when no "interp" is given: linear from 0 to 1 would cross 0.5 and switch the
            // object halfway between the keys instead of at the second one.
            if (stepped) shape = Interpolation::Step;
            for (int c = 0; c < spec.channelCount; ++c) {
                channels[static_cast<std::size_t>(c)].push_back({*t, values[static_cast<std::size_t>(c)], shape});
            }
        }
    }

    void ParseEvent(const Json& value, const std::string& field) {
        JsonObject event = in_.Object(value, field);
        if (!event.valid()) return;
        event.OnlyKnown({"t", "name", kNote});
        const auto t = ReadTime(event);
        std::string name;
        // The name is read before t is tested, so faults in both are reported. Events are added in
        // file order and sorted by Parse afterwards.
        if (event.String("name", name) && t) clip_.events.push_back({*t, name});
    }

    JsonReader& in_;
    AnimationClip& clip_;
    bool lengthKnown_ = false;
};

}  // namespace

// The source is used for the reader only, while clipName becomes the clip's name, so text that
// does not come from a file can be parsed too.
AnimationLoadResult<AnimationClip> AnimationLoader::ParseClip(std::string_view jsonText, std::string_view source,
                                                              std::string clipName) {
    AnimationLoadResult<AnimationClip> result;
    JsonReader in{std::string(source)};
    Json root;
    if (in.Parse(jsonText, root)) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = std::move(clipName);
        ClipParser(in, *clip).Parse(root);
        // A single error is enough to withhold the clip; the result then has a null value and the
        // messages.
        if (in.ok()) result.value = std::move(clip);
    }
    // Taken on every path, including when the text is not valid JSON and no clip was made.
    result.errors = in.TakeErrorLines();
    return result;
}

AnimationLoadResult<AnimationClip> AnimationLoader::LoadClip(const std::filesystem::path& file) {
    JsonReader in(file.string());
    std::string text;
    if (!in.ReadFile(file, text)) return {nullptr, in.TakeErrorLines()};
    // The stem drops folder and extension, so "animations/throw.json" gives a clip named "throw".
    return ParseClip(text, file.string(), file.stem().string());
}

// The returned function holds its own copy of the folder and can outlive this call. It keeps no
// clips: asking twice for one name reads the file twice and gives two separate objects. Messages
// are appended to the caller's list, and a failed load returns null.
ClipResolver AnimationLoader::FolderResolver(std::filesystem::path folder) {
    return [folder = std::move(folder)](std::string_view clipName, std::vector<std::string>& errors) {
        auto result = LoadClip(folder / (std::string(clipName) + ".json"));
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
        return result.value;
    };
}

// Reads the file and leaves the rest to ParseController, passing on the resolver that turns clip
// names into clips. A file that cannot be read gives a null value and the reader's messages, and
// the resolver is not called.
AnimationLoadResult<AnimatorController> AnimationLoader::LoadController(const std::filesystem::path& file,
                                                                        const ClipResolver& clips) {
    JsonReader in(file.string());
    std::string text;
    if (!in.ReadFile(file, text)) return {nullptr, in.TakeErrorLines()};
    return ParseController(text, file.string(), file.stem().string(), clips);
}

}  // namespace engine
