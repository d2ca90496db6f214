/*
 * Turns JSON text into archer records and gathers faults in a JsonReader instead of stopping at
 * the first. LoadFile reads the text and hands it to Parse, which runs ReadTemplate, and through
 * it ReadPaths, on the entries of "archers". Records leave Parse only when its reader holds no
 * error. Find sits on top with a cache shared by the whole process, filled on the first call and
 * again on the first call after ClearCache.
 */
#include "battle/enemy/ArcherTemplateLoader.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/JsonObject.hpp"
#include "engine/system/JsonReader.hpp"
#include "foundation/EnumNames.hpp"

namespace game {

namespace {
using engine::JsonObject;
using engine::JsonReader;
using engine::Presence;
using json = nlohmann::json;

// Beyond the battlefield (x −12…12): a waypoint this far off is a typing slip, not a walk.
constexpr engine::NumberRange kOffset{-12.0, 12.0};
constexpr std::size_t kMaxWaypoints = 64;
constexpr std::size_t kMaxTemplates = 16;

// Faults go to the entry's reader and the loop moves on to the next style, so one pass can report
// several. A record left half filled by this never gets out, since Parse drops all records once
// the reader is not ok.
void ReadPaths(JsonObject& entry, ArcherTemplate& record) {
    JsonObject paths = entry.Object("paths");
    if (!paths.valid()) return;
    JsonReader& reader = entry.reader();
    for (const auto& [key, value] : paths.json()->items()) {
        const std::string field = paths.Path(key);
        const std::optional<ARCHER_MOVE_STYLE> style = FromName<ARCHER_MOVE_STYLE>(key);
        if (!style) {
            reader.Error(field, "unknown style " + JsonReader::Quote(key));
            continue;
        }
        if (*style == ARCHER_MOVE_STYLE::no_move) {
            reader.Error(field, "an archer of style \"no_move\" never walks");
            continue;
        }
        if (!reader.Array(value, field, kMaxWaypoints)) continue;
        // A list that is too short is reported but still read, so a bad point inside it is
        // reported as well.
        if (value.size() < 2) reader.Error(field, "a path needs at least two waypoints");
        std::vector<engine::Vector2>& points = record.paths[*style];
        for (std::size_t i = 0; i < value.size(); ++i) {
            engine::Vector2 point;
            if (reader.Point(value[i], JsonReader::Index(field, i), point, kOffset)) points.push_back(point);
        }
    }
}

ArcherTemplate ReadTemplate(JsonReader& reader, const std::string& name, const json& value, const std::string& path) {
    ArcherTemplate record;
    record.name = name;
    JsonObject entry = reader.Object(value, path);
    if (!entry.valid()) return record;
    entry.OnlyKnown({"eArcherMoveStyle", "eMoveSpeed", "paths"});
    entry.Enum("eArcherMoveStyle", record.eArcherMoveStyle, EnumTable<ARCHER_MOVE_STYLE>());
    entry.Enum("eMoveSpeed", record.eMoveSpeed, EnumTable<TheEnumManager::SPEED>());
    ReadPaths(entry, record);
    return record;
}

// The optional tells "not loaded yet" from "loaded, but without records". The std::less<>
// comparator lets Find look up a string_view without building a string.
std::optional<std::map<std::string, ArcherTemplate, std::less<>>>& Cache() {
    static std::optional<std::map<std::string, ArcherTemplate, std::less<>>> cache;
    return cache;
}
}  // namespace

ArcherTemplateLoader::Result ArcherTemplateLoader::Parse(std::string_view jsonText, const std::string& fileName) {
    JsonReader reader(fileName);
    Result result;
    json document;
    if (!reader.Parse(jsonText, document)) {
        result.errors = reader.TakeErrors();
        return result;
    }
    std::vector<ArcherTemplate> templates = engine::ReadNamedRecords<ArcherTemplate>(
        reader, document, "archers", kMaxTemplates,
        [&](const std::string& name, const json& value, const std::string& path) {
            return ReadTemplate(reader, name, value, path);
        });
    if (reader.ok()) {
        result.templates = std::move(templates);
    } else {
        result.errors = reader.TakeErrors();
    }
    return result;
}

ArcherTemplateLoader::Result ArcherTemplateLoader::LoadFile(const std::filesystem::path& file) {
    JsonReader reader(file.string());
    std::string text;
    // Parse makes a reader of its own, so errors from reading the file have to be taken from this
    // one here.
    if (!reader.ReadFile(file, text)) return Result{{}, reader.TakeErrors()};
    return Parse(text, file.string());
}

std::filesystem::path ArcherTemplateLoader::DefaultFile() {
    return engine::Application::contentPath() / "enemies" / "archers.json";
}

const ArcherTemplate* ArcherTemplateLoader::Find(std::string_view name) {
    auto& cache = Cache();
    if (!cache) {
        // The map is created before the file is read. A file with errors thus leaves an empty map,
        // and later calls return nullptr without reading and logging it again.
        cache.emplace();
        const Result result = LoadFile(DefaultFile());
        for (const ContentError& error : result.errors) engine::Log(error.ToString());
        for (const ArcherTemplate& record : result.templates) cache->emplace(record.name, record);
    }
    const auto found = cache->find(name);
    // The pointer leads into the map, so it holds only until ClearCache; callers must not keep it
    // beyond that.
    return found == cache->end() ? nullptr : &found->second;
}

void ArcherTemplateLoader::ClearCache() { Cache().reset(); }

}  // namespace game
