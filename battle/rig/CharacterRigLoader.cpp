/*
 * Turns the JSON text of one rig into a CharacterRig record. LoadFile fetches the text and passes
 * it to Parse, which has a RigReader fill a fresh record and hands that record out only if the
 * JsonReader has gathered no errors. The reading order carries meaning: parts come before anchors
 * and anchors before skins, because each step checks its names against the sets filled by the
 * steps before it.
 */
#include "battle/rig/CharacterRigLoader.hpp"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/system/Application.hpp"
#include "engine/system/JsonObject.hpp"
#include "foundation/EnumNames.hpp"

namespace game {

using json = nlohmann::json;

namespace {

using engine::JsonObject;
using engine::JsonReader;
using engine::Presence;

std::string Index(const std::string& path, std::size_t i) { return JsonReader::Index(path, i); }
std::string Quote(std::string_view text) { return JsonReader::Quote(text); }

// Sizes in world units and masses: finite, and short of the absurd.
constexpr engine::NumberRange kAny{-1e6, 1e6};
// For masses, radii and sizes; drag, where zero is a normal value, uses kNotNegative.
constexpr engine::NumberRange kPositive{0.0, 1e6, true};
constexpr engine::NumberRange kNotNegative{0.0, 1e6};
// Applied to parts and to anchors separately, so each list has its own allowance.
constexpr std::size_t kMaxNodes = 256;
constexpr std::size_t kMaxPolygonPoints = 64;

// Reads the records and checks the names that tie them together.
class RigReader {
  public:
    // Holds references only, so the JsonReader and the rig must outlive it; Parse uses it as a
    // temporary within one statement.
    RigReader(JsonReader& in, CharacterRig& rig) : in_(in), rig_(rig) {}

    void Document(JsonObject& root) {
        root.OnlyKnown({"note", "kind", "controller", "layer", "parts", "anchors", "skins"});
        // Read for its type check alone; the text is dropped.
        std::string note;
        root.String("note", note, Presence::Optional, engine::Emptiness::MayBeEmpty);
        root.Enum("kind", rig_.kind, EnumTable<TheEnumManager::KIND_OF_CHARACTER>());
        root.String("controller", rig_.controller);
        root.Int("layer", rig_.layer, {0, 31});
        // A null array skips the whole block, CheckHead included, so missing parts do not also
        // bring a complaint about the head.
        if (const json* parts = root.Array("parts", Presence::Required, kMaxNodes)) {
            if (parts->empty()) in_.Error("parts", "must list at least one part");
            for (std::size_t i = 0; i < parts->size(); ++i) Part((*parts)[i], Index("parts", i), i == 0);
            CheckHead();
        }
        // The name sets carry over from the parts: an anchor may hang on any part or on an earlier
        // anchor, and may not reuse a part's name.
        if (const json* anchors = root.Array("anchors", Presence::Required, kMaxNodes)) {
            for (std::size_t i = 0; i < anchors->size(); ++i) Anchor((*anchors)[i], Index("anchors", i));
        }
        // Must stay last, since a skin may name any part or anchor and these are all declared only
        // now.
        if (JsonObject skins = root.Object("skins", Presence::Optional); skins.valid()) Skins(skins);
    }

  private:
    // A node's name is its object's name; the battle code and the clips find objects by it, so it must be unique.
    void NodeName(JsonObject& node, std::string& out) {
        // Insertion doubles as the test for repeats: a part "hat" followed by an anchor "hat"
        // fails on the second insert. The set is shared by both kinds of node.
        if (!node.String("name", out)) return;
        if (out == kRootParentName || out == kRenderRootName || out.find('/') != std::string::npos) {
            in_.Error(node.Path("name"), Quote(out) + " is reserved or contains '/'");
        } else if (!names_.insert(out).second) {
            in_.Error(node.Path("name"), "repeats the node name " + Quote(out));
        }
    }

    // Because a parent must come earlier in the file, the nodes cannot form a loop, and one pass
    // in file order meets each parent before its children. The two root names pass without a
    // lookup, as no node may bear them.
    void Parent(JsonObject& node, std::string& out) {
        if (!node.String("parent", out)) return;
        if (out == kRootParentName || out == kRenderRootName) return;
        // The node's own name is already taken by now; only an earlier node may be a parent.
        if (!declared_.contains(out)) in_.Error(node.Path("parent"), "names no earlier node: " + Quote(out));
    }

    void Placement(JsonObject& node, engine::Vector2& position, float& rotation) {
        node.Point("position", position, Presence::Required, kAny);
        node.Number("rotation", rotation, kAny, Presence::Optional);
    }

    // An empty sprite name differs from a missing field: the empty one still yields a RigSprite
    // with its order, while the missing one yields nullopt.
    std::optional<RigSprite> Sprite(JsonObject& node) {
        if (!node.Has("sprite")) {
            // Reported because the order would otherwise be dropped without a word.
            if (node.Has("order")) in_.Error(node.Path("order"), "given without a sprite");
            return std::nullopt;
        }
        RigSprite sprite;
        node.String("sprite", sprite.sprite, Presence::Required, engine::Emptiness::MayBeEmpty);
        node.Int("order", sprite.order, {-1000, 1000});
        return sprite;
    }

    // The type is read first because it decides which other fields are allowed. Each branch gives
    // its own list, so a radius on a box is an error and not ignored.
    void Shape(JsonObject& shapeJson, RigShape& shape) {
        std::string type;
        if (!shapeJson.String("type", type)) return;
        if (type == "circle") {
            shapeJson.OnlyKnown({"type", "center", "radius"});
            shape.type = RigShape::Type::Circle;
            shapeJson.Point("center", shape.center, Presence::Required, kAny);
            shapeJson.Number("radius", shape.radius, kPositive);
        } else if (type == "box" || type == "capsule") {
            const bool capsule = type == "capsule";
            if (capsule) {
                shapeJson.OnlyKnown({"type", "center", "size", "direction"});
            } else {
                shapeJson.OnlyKnown({"type", "center", "size"});
            }
            shape.type = capsule ? RigShape::Type::Capsule : RigShape::Type::Box;
            shapeJson.Point("center", shape.center, Presence::Required, kAny);
            shapeJson.Point("size", shape.size, Presence::Required, kPositive);
            // The default serves boxes too: they do not read a direction, so they end with
            // horizontal false. A capsule without the field stands upright.
            std::string direction = "vertical";
            if (capsule && shapeJson.String("direction", direction, Presence::Optional)) {
                if (direction != "vertical" && direction != "horizontal") {
                    in_.Error(shapeJson.Path("direction"), "expected \"vertical\" or \"horizontal\"");
                }
            }
            shape.horizontal = direction == "horizontal";
        } else if (type == "polygon") {
            shapeJson.OnlyKnown({"type", "points"});
            shape.type = RigShape::Type::Polygon;
            if (const json* points = shapeJson.Array("points", Presence::Required, kMaxPolygonPoints)) {
                // Reading goes on after this error, so faults in the points themselves are
                // reported in the same run.
                if (points->size() < 3) in_.Error(shapeJson.Path("points"), "needs at least 3 points");
                for (std::size_t i = 0; i < points->size(); ++i) {
                    engine::Vector2 p;
                    if (in_.Point((*points)[i], Index(shapeJson.Path("points"), i), p, kAny)) shape.points.push_back(p);
                }
            }
        } else {
            in_.Error(shapeJson.Path("type"), "unknown shape " + Quote(type) + " (circle, box, capsule or polygon)");
        }
    }

    // Fills the record in place. The validity check is needed for Anchor, which passes its object
    // on unchecked; Part has already checked.
    void Collider(JsonObject& collider, RigCollider& out) {
        if (!collider.valid()) return;
        collider.OnlyKnown({"role", "head", "enabled", "shape"});
        collider.Enum("role", out.role, EnumTable<TheEnumManager::COLLIDER>());
        collider.Bool("head", out.isHead, Presence::Optional);
        collider.Bool("enabled", out.enabled, Presence::Optional);
        if (JsonObject shape = collider.Object("shape"); shape.valid()) Shape(shape, out.shape);
    }

    // The part being read is not yet in partNames_, so it cannot be pinned to itself. As every
    // later part must name an earlier one, following the joints from any part leads back to the
    // first.
    void Joint(JsonObject& joint, RigJoint& out) {
        if (!joint.valid()) return;
        joint.OnlyKnown({"to", "limits"});
        if (joint.String("to", out.connectedTo) && !partNames_.contains(out.connectedTo)) {
            in_.Error(joint.Path("to"), "names no earlier part: " + Quote(out.connectedTo));
        }
        engine::Vector2 limits;
        if (joint.Point("limits", limits, Presence::Required, kAny)) {
            // [-45, 30] passes and becomes minDegrees -45 and maxDegrees 30. [30, -45] is refused
            // for its order and [-200, 0] for its range, while equal limits such as [0, 0] are
            // accepted.
            if (limits.x > limits.y || limits.x < -180.0f || limits.y > 180.0f) {
                in_.Error(joint.Path("limits"), "expected [min, max] degrees with -180 <= min <= max <= 180");
            } else {
                out.minDegrees = limits.x;
                out.maxDegrees = limits.y;
            }
        }
    }

    // The order of steps matters: NodeName claims the name, Parent looks among the earlier nodes,
    // and only then is this node declared. Field errors do not stop the reading, so one pass can
    // report several faults of the same part.
    void Part(const json& value, const std::string& path, bool first) {
        JsonObject node = in_.Object(value, path);
        if (!node.valid()) return;
        node.OnlyKnown({"name", "parent", "position", "rotation", "sprite", "order", "mass", "gravityScale", "drag",
                        "angularDrag", "collider", "joint"});
        RigPart part;
        NodeName(node, part.name);
        Parent(node, part.parent);
        Placement(node, part.position, part.rotationDegrees);
        part.sprite = Sprite(node);
        node.Number("mass", part.mass, kPositive);
        node.Number("gravityScale", part.gravityScale, kAny, Presence::Optional);
        node.Number("drag", part.drag, kNotNegative, Presence::Optional);
        node.Number("angularDrag", part.angularDrag, kNotNegative, Presence::Optional);
        // Asked for without a Has test, unlike an anchor's collider: a part's collider is a plain
        // member that CheckHead reads on every part.
        if (JsonObject collider = node.Object("collider"); collider.valid()) Collider(collider, part.collider);
        if (node.Has("joint")) {
            if (first) {
                in_.Error(node.Path("joint"), "the first part is the one the others hang on; it has no joint");
            } else {
                JsonObject joint = node.Object("joint");
                // emplace creates the joint record first, and Joint then fills it in place.
                Joint(joint, part.joint.emplace());
            }
        } else if (!first) {
            in_.Error(node.Path("joint"), "missing (every part but the first is pinned to another)");
        }
        // Declared even when NodeName refused the name, so that children hanging on it do not each
        // add a follow-up error.
        Declare(part.name);
        partNames_.insert(part.name);
        // Comes last because the move may empty part.name, which the two lines above still need.
        rig_.parts.push_back(std::move(part));
    }

    // Follows the same order as Part, but an anchor has no mass, drag or joint, and its collider
    // is created only when the field is present.
    void Anchor(const json& value, const std::string& path) {
        JsonObject node = in_.Object(value, path);
        if (!node.valid()) return;
        node.OnlyKnown(
            {"name", "parent", "position", "rotation", "sprite", "order", "collider", "active", "hideOnDrop"});
        RigAnchor anchor;
        NodeName(node, anchor.name);
        Parent(node, anchor.parent);
        Placement(node, anchor.position, anchor.rotationDegrees);
        anchor.sprite = Sprite(node);
        if (node.Has("collider")) {
            JsonObject collider = node.Object("collider");
            Collider(collider, anchor.collider.emplace());
        }
        node.Bool("active", anchor.active, Presence::Optional);
        node.Bool("hideOnDrop", anchor.hideOnDrop, Presence::Optional);
        // Lets later anchors hang on this one and skins name it.
        Declare(anchor.name);
        rig_.anchors.push_back(std::move(anchor));
    }

    // An empty name means the field could not be read; keeping it out stops an empty parent from
    // matching.
    void Declare(const std::string& name) {
        if (!name.empty()) declared_.insert(name);
    }

    // Counts over the parts that were stored, after all have been read, so both none and two are
    // caught. An anchor's head flag is not counted.
    void CheckHead() {
        int heads = 0;
        for (const RigPart& part : rig_.parts) heads += part.collider.isHead ? 1 : 0;
        if (heads != 1)
            in_.Error("parts", "exactly one part must have the head collider, found " + std::to_string(heads));
    }

    // Skin names are free, so each is allowed as it is met instead of being listed beforehand. For
    // example {"gold": {"hat": "hat_3"}} sets skins["gold"]["hat"] to "hat_3", provided that "hat"
    // is a part or an anchor.
    void Skins(JsonObject& skins) {
        for (const auto& [skinName, skin] : skins.json()->items()) {
            JsonObject sprites = in_.Object(skin, skins.Path(skinName));
            skins.Allow(skinName);
            if (!sprites.valid()) continue;
            // Creates the entry even for an empty object, so a skin that changes nothing still
            // exists by name.
            auto& chosen = rig_.skins[skinName];
            for (const auto& [node, sprite] : skin.items()) {
                const std::string field = sprites.Path(node);
                if (!declared_.contains(node)) {
                    in_.Error(field, "names no node of the rig");
                    continue;
                }
                std::string spriteName;
                if (in_.String(sprite, field, spriteName)) chosen[node] = spriteName;
            }
        }
    }

    JsonReader& in_;
    CharacterRig& rig_;
    std::set<std::string, std::less<>> names_;     // every name seen, to find repeats
    std::set<std::string, std::less<>> declared_;  // nodes read so far, possible parents
    std::set<std::string, std::less<>> partNames_;
};

}  // namespace

// Ends early when there is nothing to walk through: text that is not JSON, or a root that is not
// an object. The result holds either a rig or errors, not both.
CharacterRigLoader::Result CharacterRigLoader::Parse(std::string_view jsonText, const std::string& fileName) {
    JsonReader in(fileName);
    json document;
    if (!in.Parse(jsonText, document)) return {nullptr, in.TakeErrors()};
    JsonObject root = in.Object(document, "");
    if (!root.valid()) return {nullptr, in.TakeErrors()};
    auto rig = std::make_shared<CharacterRig>();
    // "characters/character_player.json" gives the rig the name "character_player".
    rig->name = std::filesystem::path(fileName).stem().string();
    RigReader(in, *rig).Document(root);
    // A partly filled rig is dropped here, so callers do not see records that failed a check.
    if (!in.ok()) return {nullptr, in.TakeErrors()};
    return {std::move(rig), {}};
}

// This reader serves only to fetch the text; Parse makes its own under the same file name, so
// errors from both stages name the file alike.
CharacterRigLoader::Result CharacterRigLoader::LoadFile(const std::filesystem::path& file) {
    JsonReader in(file.string());
    std::string text;
    if (!in.ReadFile(file, text)) return {nullptr, in.TakeErrors()};
    return Parse(text, file.string());
}

std::filesystem::path CharacterRigLoader::Folder() { return engine::Application::contentPath() / "characters"; }

}  // namespace game
