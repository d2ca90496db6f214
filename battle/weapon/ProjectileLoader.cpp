/*
 * Turns the projectile catalogue's JSON text into templates, all or nothing. LoadFile reads the
 * text and hands it to Parse, which walks the named records and has ReadTemplate fill one struct
 * for each, with helpers for the nested collider and trail. They share one JsonReader, which
 * gathers the errors, so the helpers return no status and Parse decides at the end whether the
 * templates are kept.
 */
#include "battle/weapon/ProjectileLoader.hpp"

#include <nlohmann/json.hpp>

#include "engine/system/Application.hpp"
#include "engine/system/JsonObject.hpp"
#include "engine/system/JsonReader.hpp"
#include "foundation/EnumNames.hpp"

namespace game {

namespace {

using engine::JsonObject;
using engine::JsonReader;
using json = nlohmann::json;

// Bounds for mass, collider size and trail width; gravityScale and the collider's centre are read
// without them.
constexpr engine::NumberRange kPositive{0.0, 1e9, true};
// The catalogue has a score of weapons; far more templates than that is a damaged file, not content.
constexpr std::size_t kMaxTemplates = 256;

void ReadCollider(JsonObject& entry, ProjectileTemplate& out) {
    JsonObject collider = entry.Object("collider");
    // Returning here leaves the struct's default collider in place.
    if (!collider.valid()) return;
    collider.OnlyKnown({"center", "size"});
    collider.Point("center", out.colliderCenter);
    collider.Point("size", out.colliderSize, engine::Presence::Required, kPositive);
}

void ReadTrail(JsonObject& entry, ProjectileTemplate& out) {
    JsonObject trail = entry.Object("trail");
    if (!trail.valid()) return;
    trail.OnlyKnown({"width", "color"});
    trail.Number("width", out.trailWidth, kPositive);
    trail.Colour("color", out.trailColor);
}

// May return a partly filled template; that is harmless only because Parse drops the whole list
// when the reader holds an error.
ProjectileTemplate ReadTemplate(JsonReader& reader, const std::string& name, const json& value,
                                const std::string& path) {
    ProjectileTemplate out;
    out.name = name;
    JsonObject entry = reader.Object(value, path);
    if (!entry.valid()) return out;
    entry.OnlyKnown({"weapon", "sprite", "mass", "gravityScale", "collider", "trail"});
    entry.Enum("weapon", out.weapon, EnumTable<TheEnumManager::WEAPON>());
    entry.String("sprite", out.sprite);
    entry.Number("mass", out.mass, kPositive);
    entry.Number("gravityScale", out.gravityScale);
    ReadCollider(entry, out);
    ReadTrail(entry, out);
    return out;
}

}  // namespace

ProjectileLoader::Result ProjectileLoader::Parse(std::string_view jsonText, const std::string& fileName) {
    JsonReader reader(fileName);
    Result result;
    json document;
    if (!reader.Parse(jsonText, document)) {
        result.errors = reader.TakeErrors();
        return result;
    }
    std::vector<ProjectileTemplate> templates = engine::ReadNamedRecords<ProjectileTemplate>(
        reader, document, "projectiles", kMaxTemplates,
        [&](const std::string& name, const json& value, const std::string& path) {
            return ReadTemplate(reader, name, value, path);
        });
    // ok() is asked before TakeErrors() hands the errors over, so the decision can't depend on
    // what taking them does to the reader.
    if (reader.ok()) result.templates = std::move(templates);
    result.errors = reader.TakeErrors();
    return result;
}

ProjectileLoader::Result ProjectileLoader::LoadFile(const std::filesystem::path& file) {
    // Purely textual, without touching the disk: a file below the content folder is labelled from
    // that folder's own name onwards, which keeps machine-specific directories out of the
    // messages.
    const std::string label = file.lexically_relative(engine::Application::contentPath().parent_path()).string();
    JsonReader reader(label);
    std::string text;
    // This reader serves only the file access; Parse makes its own under the same label.
    if (!reader.ReadFile(file, text)) return Result{{}, reader.TakeErrors()};
    return Parse(text, label);
}

std::filesystem::path ProjectileLoader::DefaultFile() {
    return engine::Application::contentPath() / "projectiles" / "projectiles.json";
}

}  // namespace game
