#include "battle/rig/CharacterRigLoader.hpp"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/system/Application.hpp"
#include "foundation/EnumNames.hpp"

namespace game {

using json = nlohmann::json;

namespace {

std::string Join(const std::string& path, std::string_view key) {
    std::string joined = path;
    if (!joined.empty()) joined.push_back('.');
    joined.append(key);
    return joined;
}
std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }
std::string Quote(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

// Collects every error of one file while the records are filled. Getters leave `out` untouched on an error,
// so the record keeps its default and the rest of the file is still read.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    void Error(std::string field, std::string message) {
        errors_.push_back(ContentError{file_, std::move(field), std::move(message)});
    }
    std::vector<ContentError> TakeErrors() { return std::move(errors_); }
    bool ok() const { return errors_.empty(); }

    void OnlyKnown(const json& object, const std::string& path, std::initializer_list<std::string_view> keys) {
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (std::string_view k : keys) known = known || k == key;
            if (!known) Error(Join(path, key), "unknown field");
        }
    }

    const json* Field(const json& object, const std::string& path, std::string_view key, bool required = true) {
        const auto found = object.find(key);
        if (found == object.end()) {
            if (required) Error(Join(path, key), "missing");
            return nullptr;
        }
        return &*found;
    }
    bool Has(const json& object, std::string_view key) const { return object.contains(key); }

    const json* Object(const json& object, const std::string& path, std::string_view key, bool required = true) {
        const json* value = Field(object, path, key, required);
        if (value && !value->is_object()) {
            Error(Join(path, key), std::string("expected an object, found ") + value->type_name());
            return nullptr;
        }
        return value;
    }
    const json* Array(const json& object, const std::string& path, std::string_view key, bool required = true) {
        const json* value = Field(object, path, key, required);
        if (value && !value->is_array()) {
            Error(Join(path, key), std::string("expected an array, found ") + value->type_name());
            return nullptr;
        }
        return value;
    }

    bool Number(const json& value, const std::string& field, float& out) {
        if (!value.is_number() || !std::isfinite(value.get<double>()) || std::fabs(value.get<double>()) > 1e6) {
            Error(field, std::string("expected a number, found ") + value.type_name());
            return false;
        }
        out = value.get<float>();
        return true;
    }
    void Number(const json& object, const std::string& path, std::string_view key, float& out, bool required = true) {
        if (const json* value = Field(object, path, key, required)) Number(*value, Join(path, key), out);
    }
    void Positive(const json& object, const std::string& path, std::string_view key, float& out, bool required = true) {
        float number = 0.0f;
        const json* value = Field(object, path, key, required);
        if (!value || !Number(*value, Join(path, key), number)) return;
        if (!(number > 0.0f)) {
            Error(Join(path, key), "expected a positive number");
            return;
        }
        out = number;
    }
    void NotNegative(const json& object, const std::string& path, std::string_view key, float& out) {
        float number = 0.0f;
        const json* value = Field(object, path, key, false);
        if (!value || !Number(*value, Join(path, key), number)) return;
        if (number < 0.0f) {
            Error(Join(path, key), "must not be negative");
            return;
        }
        out = number;
    }
    void Int(const json& object, const std::string& path, std::string_view key, int& out, int minimum, int maximum) {
        const json* value = Field(object, path, key);
        if (!value) return;
        if (!value->is_number_integer()) {
            Error(Join(path, key), std::string("expected an integer, found ") + value->type_name());
            return;
        }
        // Unsigned values beyond the signed range are out of range anyway; read them as such.
        const long long number = value->is_number_unsigned() && value->get<unsigned long long>() > 0x7fffffffull
                                     ? 0x80000000ll
                                     : value->get<long long>();
        if (number < minimum || number > maximum) {
            Error(Join(path, key), "must be from " + std::to_string(minimum) + " to " + std::to_string(maximum));
            return;
        }
        out = static_cast<int>(number);
    }
    void Bool(const json& object, const std::string& path, std::string_view key, bool& out) {
        const json* value = Field(object, path, key, false);
        if (!value) return;
        if (!value->is_boolean()) {
            Error(Join(path, key), std::string("expected true or false, found ") + value->type_name());
            return;
        }
        out = value->get<bool>();
    }
    bool String(const json& value, const std::string& field, std::string& out, bool mayBeEmpty) {
        if (!value.is_string()) {
            Error(field, std::string("expected a string, found ") + value.type_name());
            return false;
        }
        if (!mayBeEmpty && value.get_ref<const std::string&>().empty()) {
            Error(field, "must not be empty");
            return false;
        }
        out = value.get<std::string>();
        return true;
    }
    bool String(const json& object, const std::string& path, std::string_view key, std::string& out,
                bool required = true, bool mayBeEmpty = false) {
        const json* value = Field(object, path, key, required);
        return value && String(*value, Join(path, key), out, mayBeEmpty);
    }
    bool Point(const json& value, const std::string& field, engine::Vector2& out) {
        if (!value.is_array() || value.size() != 2) {
            Error(field, "expected [x, y]");
            return false;
        }
        engine::Vector2 p;
        if (!Number(value[0], field + "[0]", p.x) || !Number(value[1], field + "[1]", p.y)) return false;
        out = p;
        return true;
    }
    void Point(const json& object, const std::string& path, std::string_view key, engine::Vector2& out,
               bool required = true) {
        if (const json* value = Field(object, path, key, required)) Point(*value, Join(path, key), out);
    }
    template <class Enum>
    void EnumName(const json& object, const std::string& path, std::string_view key, Enum& out) {
        std::string name;
        if (!String(object, path, key, name)) return;
        const auto parsed = FromName<Enum>(name);
        if (!parsed) {
            Error(Join(path, key), "unknown name " + Quote(name));
            return;
        }
        out = *parsed;
    }

  private:
    std::string file_;
    std::vector<ContentError> errors_;
};

// Reads the records and checks the names that tie them together.
class RigReader {
  public:
    RigReader(Reader& in, CharacterRig& rig) : in_(in), rig_(rig) {}

    void Document(const json& root) {
        in_.OnlyKnown(root, "", {"note", "kind", "controller", "layer", "parts", "anchors", "skins"});
        if (const json* note = in_.Field(root, "", "note", false); note && !note->is_string()) {
            in_.Error("note", std::string("expected a string, found ") + note->type_name());
        }
        in_.EnumName(root, "", "kind", rig_.kind);
        in_.String(root, "", "controller", rig_.controller);
        in_.Int(root, "", "layer", rig_.layer, 0, 31);
        if (const json* parts = in_.Array(root, "", "parts")) {
            if (parts->empty()) in_.Error("parts", "must list at least one part");
            for (std::size_t i = 0; i < parts->size(); ++i) Part((*parts)[i], Index("parts", i), i == 0);
            CheckHead();
        }
        if (const json* anchors = in_.Array(root, "", "anchors")) {
            for (std::size_t i = 0; i < anchors->size(); ++i) Anchor((*anchors)[i], Index("anchors", i));
        }
        if (const json* skins = in_.Object(root, "", "skins", false)) Skins(*skins);
    }

  private:
    bool IsObject(const json& value, const std::string& path) {
        if (value.is_object()) return true;
        in_.Error(path, std::string("expected an object, found ") + value.type_name());
        return false;
    }

    // A node's name is its object's name; the battle code and the clips find objects by it, so it must be unique.
    void NodeName(const json& node, const std::string& path, std::string& out) {
        if (!in_.String(node, path, "name", out)) return;
        if (out == kRootParentName || out == kRenderRootName || out.find('/') != std::string::npos) {
            in_.Error(Join(path, "name"), Quote(out) + " is reserved or contains '/'");
        } else if (!names_.insert(out).second) {
            in_.Error(Join(path, "name"), "repeats the node name " + Quote(out));
        }
    }

    void Parent(const json& node, const std::string& path, std::string& out) {
        if (!in_.String(node, path, "parent", out)) return;
        if (out == kRootParentName || out == kRenderRootName) return;
        // The node's own name is already taken by now; only an earlier node may be a parent.
        if (!declared_.contains(out)) in_.Error(Join(path, "parent"), "names no earlier node: " + Quote(out));
    }

    void Placement(const json& node, const std::string& path, engine::Vector2& position, float& rotation) {
        in_.Point(node, path, "position", position);
        in_.Number(node, path, "rotation", rotation, false);
    }

    std::optional<RigSprite> Sprite(const json& node, const std::string& path) {
        if (!in_.Has(node, "sprite")) {
            if (in_.Has(node, "order")) in_.Error(Join(path, "order"), "given without a sprite");
            return std::nullopt;
        }
        RigSprite sprite;
        in_.String(node, path, "sprite", sprite.sprite, true, true);
        in_.Int(node, path, "order", sprite.order, -1000, 1000);
        return sprite;
    }

    void Shape(const json& value, const std::string& path, RigShape& shape) {
        if (!IsObject(value, path)) return;
        std::string type;
        if (!in_.String(value, path, "type", type)) return;
        if (type == "circle") {
            in_.OnlyKnown(value, path, {"type", "center", "radius"});
            shape.type = RigShape::Type::Circle;
            in_.Point(value, path, "center", shape.center);
            in_.Positive(value, path, "radius", shape.radius);
        } else if (type == "box" || type == "capsule") {
            const bool capsule = type == "capsule";
            if (capsule) {
                in_.OnlyKnown(value, path, {"type", "center", "size", "direction"});
            } else {
                in_.OnlyKnown(value, path, {"type", "center", "size"});
            }
            shape.type = capsule ? RigShape::Type::Capsule : RigShape::Type::Box;
            in_.Point(value, path, "center", shape.center);
            engine::Vector2 size;
            if (const json* field = in_.Field(value, path, "size");
                field && in_.Point(*field, Join(path, "size"), size)) {
                if (size.x > 0.0f && size.y > 0.0f) {
                    shape.size = size;
                } else {
                    in_.Error(Join(path, "size"), "expected two positive numbers");
                }
            }
            std::string direction = "vertical";
            if (capsule && in_.String(value, path, "direction", direction, false)) {
                if (direction != "vertical" && direction != "horizontal") {
                    in_.Error(Join(path, "direction"), "expected \"vertical\" or \"horizontal\"");
                }
            }
            shape.horizontal = direction == "horizontal";
        } else if (type == "polygon") {
            in_.OnlyKnown(value, path, {"type", "points"});
            shape.type = RigShape::Type::Polygon;
            if (const json* points = in_.Array(value, path, "points")) {
                if (points->size() < 3) in_.Error(Join(path, "points"), "needs at least 3 points");
                for (std::size_t i = 0; i < points->size(); ++i) {
                    engine::Vector2 p;
                    if (in_.Point((*points)[i], Index(Join(path, "points"), i), p)) shape.points.push_back(p);
                }
            }
        } else {
            in_.Error(Join(path, "type"), "unknown shape " + Quote(type) + " (circle, box, capsule or polygon)");
        }
    }

    void Collider(const json& value, const std::string& path, RigCollider& collider) {
        if (!IsObject(value, path)) return;
        in_.OnlyKnown(value, path, {"role", "head", "enabled", "shape"});
        in_.EnumName(value, path, "role", collider.role);
        in_.Bool(value, path, "head", collider.isHead);
        in_.Bool(value, path, "enabled", collider.enabled);
        if (const json* shape = in_.Field(value, path, "shape")) Shape(*shape, Join(path, "shape"), collider.shape);
    }

    void Joint(const json& value, const std::string& path, RigJoint& joint) {
        if (!IsObject(value, path)) return;
        in_.OnlyKnown(value, path, {"to", "limits"});
        if (in_.String(value, path, "to", joint.connectedTo) && !partNames_.contains(joint.connectedTo)) {
            in_.Error(Join(path, "to"), "names no earlier part: " + Quote(joint.connectedTo));
        }
        engine::Vector2 limits;
        if (const json* field = in_.Field(value, path, "limits");
            field && in_.Point(*field, Join(path, "limits"), limits)) {
            if (limits.x > limits.y || limits.x < -180.0f || limits.y > 180.0f) {
                in_.Error(Join(path, "limits"), "expected [min, max] degrees with -180 <= min <= max <= 180");
            } else {
                joint.minDegrees = limits.x;
                joint.maxDegrees = limits.y;
            }
        }
    }

    void Part(const json& value, const std::string& path, bool first) {
        if (!IsObject(value, path)) return;
        in_.OnlyKnown(value, path,
                      {"name", "parent", "position", "rotation", "sprite", "order", "mass", "gravityScale", "drag",
                       "angularDrag", "collider", "joint"});
        RigPart part;
        NodeName(value, path, part.name);
        Parent(value, path, part.parent);
        Placement(value, path, part.position, part.rotationDegrees);
        part.sprite = Sprite(value, path);
        in_.Positive(value, path, "mass", part.mass);
        in_.Number(value, path, "gravityScale", part.gravityScale, false);
        in_.NotNegative(value, path, "drag", part.drag);
        in_.NotNegative(value, path, "angularDrag", part.angularDrag);
        if (const json* collider = in_.Field(value, path, "collider")) {
            Collider(*collider, Join(path, "collider"), part.collider);
        }
        if (const json* joint = in_.Field(value, path, "joint", false)) {
            if (first) {
                in_.Error(Join(path, "joint"), "the first part is the one the others hang on; it has no joint");
            } else {
                Joint(*joint, Join(path, "joint"), part.joint.emplace());
            }
        } else if (!first) {
            in_.Error(Join(path, "joint"), "missing (every part but the first is pinned to another)");
        }
        Declare(part.name);
        partNames_.insert(part.name);
        rig_.parts.push_back(std::move(part));
    }

    void Anchor(const json& value, const std::string& path) {
        if (!IsObject(value, path)) return;
        in_.OnlyKnown(
            value, path,
            {"name", "parent", "position", "rotation", "sprite", "order", "collider", "active", "hideOnDrop"});
        RigAnchor anchor;
        NodeName(value, path, anchor.name);
        Parent(value, path, anchor.parent);
        Placement(value, path, anchor.position, anchor.rotationDegrees);
        anchor.sprite = Sprite(value, path);
        if (const json* collider = in_.Field(value, path, "collider", false)) {
            Collider(*collider, Join(path, "collider"), anchor.collider.emplace());
        }
        in_.Bool(value, path, "active", anchor.active);
        in_.Bool(value, path, "hideOnDrop", anchor.hideOnDrop);
        Declare(anchor.name);
        rig_.anchors.push_back(std::move(anchor));
    }

    void Declare(const std::string& name) {
        if (!name.empty()) declared_.insert(name);
    }

    void CheckHead() {
        int heads = 0;
        for (const RigPart& part : rig_.parts) heads += part.collider.isHead ? 1 : 0;
        if (heads != 1)
            in_.Error("parts", "exactly one part must have the head collider, found " + std::to_string(heads));
    }

    void Skins(const json& skins) {
        for (const auto& [skinName, skin] : skins.items()) {
            const std::string path = Join("skins", skinName);
            if (!IsObject(skin, path)) continue;
            auto& sprites = rig_.skins[skinName];
            for (const auto& [node, sprite] : skin.items()) {
                const std::string field = Join(path, node);
                if (!declared_.contains(node)) {
                    in_.Error(field, "names no node of the rig");
                    continue;
                }
                std::string spriteName;
                if (in_.String(sprite, field, spriteName, false)) sprites[node] = spriteName;
            }
        }
    }

    Reader& in_;
    CharacterRig& rig_;
    std::set<std::string, std::less<>> names_;     // every name seen, to find repeats
    std::set<std::string, std::less<>> declared_;  // nodes read so far, possible parents
    std::set<std::string, std::less<>> partNames_;
};

}  // namespace

CharacterRigLoader::Result CharacterRigLoader::Parse(std::string_view jsonText, const std::string& fileName) {
    Reader in(fileName);
    json root;
    try {
        root = json::parse(jsonText.begin(), jsonText.end());
    } catch (const json::parse_error& error) {
        in.Error("(document)", error.what());
        return {nullptr, in.TakeErrors()};
    }
    if (!root.is_object()) {
        in.Error("(document)", "expected an object at the top");
        return {nullptr, in.TakeErrors()};
    }
    auto rig = std::make_shared<CharacterRig>();
    rig->name = std::filesystem::path(fileName).stem().string();
    RigReader(in, *rig).Document(root);
    if (!in.ok()) return {nullptr, in.TakeErrors()};
    return {std::move(rig), {}};
}

CharacterRigLoader::Result CharacterRigLoader::LoadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return {nullptr, {ContentError{file.string(), "(file)", "cannot be read"}}};
    std::ostringstream text;
    text << stream.rdbuf();
    return Parse(text.str(), file.string());
}

std::filesystem::path CharacterRigLoader::Folder() { return engine::Application::contentPath() / "characters"; }

}  // namespace game
