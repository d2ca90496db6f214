#include "battle/weapon/ProjectileLoader.hpp"

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/system/Application.hpp"
#include "foundation/EnumNames.hpp"

namespace game {

using json = nlohmann::json;

namespace {

std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    void Error(const std::string& field, std::string message) {
        errors_.push_back(ContentError{file_, field, std::move(message)});
    }
    std::vector<ContentError> TakeErrors() { return std::move(errors_); }
    bool ok() const { return errors_.empty(); }

    void OnlyKeys(const json& object, const std::string& path, std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (std::string_view name : known) found = found || key == name;
            if (!found) Error(Join(path, key), "unknown field");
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

    void Number(const json& object, const std::string& path, std::string_view key, float& out, bool positive,
                bool required = true) {
        const json* value = Field(object, path, key, required);
        if (!value) return;
        const std::string where = Join(path, key);
        if (!value->is_number()) return Error(where, std::string("expected a number, found ") + value->type_name());
        const float number = value->get<float>();
        if (positive && !(number > 0.0f)) return Error(where, "expected a positive number");
        out = number;
    }

    void Text(const json& object, const std::string& path, std::string_view key, std::string& out) {
        const json* value = Field(object, path, key);
        if (!value) return;
        if (!value->is_string() || value->get<std::string>().empty()) {
            return Error(Join(path, key), "expected a non-empty string");
        }
        out = value->get<std::string>();
    }

    void Pair(const json& object, const std::string& path, std::string_view key, engine::Vector2& out, bool positive) {
        const json* value = Field(object, path, key);
        if (!value) return;
        const std::string where = Join(path, key);
        if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number()) {
            return Error(where, "expected [x, y]");
        }
        const engine::Vector2 pair{(*value)[0].get<float>(), (*value)[1].get<float>()};
        if (positive && !(pair.x > 0.0f && pair.y > 0.0f)) return Error(where, "expected two positive numbers");
        out = pair;
    }

  private:
    std::string file_;
    std::vector<ContentError> errors_;
};

void ReadCollider(Reader& reader, const json& object, const std::string& path, ProjectileTemplate& out) {
    const json* collider = reader.Field(object, path, "collider");
    if (!collider) return;
    const std::string where = path + ".collider";
    if (!collider->is_object()) return reader.Error(where, "expected an object");
    reader.OnlyKeys(*collider, where, {"center", "size"});
    reader.Pair(*collider, where, "center", out.colliderCenter, false);
    reader.Pair(*collider, where, "size", out.colliderSize, true);
}

void ReadTrail(Reader& reader, const json& object, const std::string& path, ProjectileTemplate& out) {
    const json* trail = reader.Field(object, path, "trail");
    if (!trail) return;
    const std::string where = path + ".trail";
    if (!trail->is_object()) return reader.Error(where, "expected an object");
    reader.OnlyKeys(*trail, where, {"width", "color"});
    reader.Number(*trail, where, "width", out.trailWidth, true);
    std::string color;
    reader.Text(*trail, where, "color", color);
    if (!color.empty() && !engine::Color::FromHex(color.c_str(), out.trailColor)) {
        reader.Error(where + ".color", "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
}

ProjectileTemplate ReadTemplate(Reader& reader, const std::string& name, const json& object, const std::string& path) {
    ProjectileTemplate out;
    out.name = name;
    if (!object.is_object()) {
        reader.Error(path, "expected an object");
        return out;
    }
    reader.OnlyKeys(object, path, {"weapon", "sprite", "mass", "gravityScale", "collider", "trail"});
    std::string weapon;
    reader.Text(object, path, "weapon", weapon);
    if (!weapon.empty()) {
        if (const auto key = FromName<TheEnumManager::WEAPON>(weapon)) {
            out.weapon = *key;
        } else {
            reader.Error(path + ".weapon", "unknown weapon \"" + weapon + "\"");
        }
    }
    reader.Text(object, path, "sprite", out.sprite);
    reader.Number(object, path, "mass", out.mass, true);
    reader.Number(object, path, "gravityScale", out.gravityScale, false);
    ReadCollider(reader, object, path, out);
    ReadTrail(reader, object, path, out);
    return out;
}

}  // namespace

ProjectileLoader::Result ProjectileLoader::Parse(std::string_view jsonText, const std::string& fileName) {
    Result result;
    Reader reader(fileName);
    const json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        reader.Error("", "not a JSON object");
        result.errors = reader.TakeErrors();
        return result;
    }
    reader.OnlyKeys(root, "", {"projectiles"});
    const json* list = reader.Field(root, "", "projectiles");
    if (list && !list->is_object()) reader.Error("projectiles", "expected an object of templates by name");
    std::vector<ProjectileTemplate> templates;
    if (list && list->is_object()) {
        for (const auto& [name, object] : list->items()) {
            templates.push_back(ReadTemplate(reader, name, object, "projectiles." + name));
        }
    }
    if (reader.ok()) result.templates = std::move(templates);
    result.errors = reader.TakeErrors();
    return result;
}

ProjectileLoader::Result ProjectileLoader::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string label = file.lexically_relative(engine::Application::contentPath().parent_path()).string();
    if (!in) {
        Result result;
        result.errors.push_back(ContentError{label, "", "cannot be read"});
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), label);
}

std::filesystem::path ProjectileLoader::DefaultFile() {
    return engine::Application::contentPath() / "projectiles" / "projectiles.json";
}

}  // namespace game
