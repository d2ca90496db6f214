#include "battle/level/LevelLoader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Resources.hpp"
#include "foundation/EnumNames.hpp"
#include "foundation/GameMath.hpp"

namespace game {

using json = nlohmann::json;
using KIND = TheEnumManager::KIND_OF_CHARACTER;

namespace {

constexpr std::string_view kCampaignPrefix = "Level_";
constexpr std::string_view kDefaultName = "Level_Defaul";
// Far beyond the battlefield (x −12…12): a waypoint this far off is a typing slip, not a walk.
constexpr float kMaxPathOffset = 12.0f;

std::string Quote(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

std::string Join(const std::string& path, std::string_view key) {
    std::string joined = path;
    if (!joined.empty()) joined.push_back('.');
    joined.append(key);
    return joined;
}

std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Collects every error of one file while the record is filled.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    void Error(std::string field, std::string message) {
        errors_.push_back(ContentError{file_, std::move(field), std::move(message)});
    }
    std::vector<ContentError> TakeErrors() { return std::move(errors_); }
    bool ok() const { return errors_.empty(); }

    // Every key must be one the format knows: a misspelt optional field would otherwise vanish silently.
    void OnlyKeys(const json& object, const std::string& path, std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (std::string_view name : known) found = found || key == name;
            if (!found) Error(Join(path, key), "unknown field");
        }
    }

    const json* Field(const json& object, const std::string& path, std::string_view key) {
        const auto found = object.find(key);
        if (found == object.end()) {
            Error(Join(path, key), "missing");
            return nullptr;
        }
        return &*found;
    }

    void Bool(const json& object, const std::string& path, std::string_view key, bool& out) {
        const json* value = Field(object, path, key);
        if (!value) return;
        if (!value->is_boolean()) {
            Error(Join(path, key), std::string("expected true or false, found ") + value->type_name());
            return;
        }
        out = value->get<bool>();
    }

    void NonNegativeInt(const json& object, const std::string& path, std::string_view key, int& out) {
        const json* value = Field(object, path, key);
        if (!value) return;
        if (!value->is_number_integer()) {
            Error(Join(path, key), std::string("expected an integer, found ") + value->type_name());
            return;
        }
        if (value->is_number_unsigned() ? value->get<unsigned long long>() > 0x7fffffffULL
                                        : value->get<long long>() < 0) {
            Error(Join(path, key), "must be from 0 to 2147483647");
            return;
        }
        out = value->get<int>();
    }

    void String(const json& object, const std::string& path, std::string_view key, std::string& out) {
        const json* value = Field(object, path, key);
        if (!value) return;
        if (!value->is_string()) {
            Error(Join(path, key), std::string("expected a string, found ") + value->type_name());
            return;
        }
        out = value->get<std::string>();
        if (out.empty()) Error(Join(path, key), "must not be empty");
    }

    template <class Enum>
    bool EnumField(const json& object, const std::string& path, std::string_view key, Enum& out) {
        const json* value = Field(object, path, key);
        if (!value) return false;
        if (!value->is_string()) {
            Error(Join(path, key), std::string("expected a name, found ") + value->type_name());
            return false;
        }
        const auto parsed = FromName<Enum>(value->get<std::string>());
        if (!parsed) {
            Error(Join(path, key), "unknown name " + Quote(value->get<std::string>()));
            return false;
        }
        out = *parsed;
        return true;
    }

    void Point(const json& value, const std::string& field, engine::Vector2& out) {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
            Error(field, "expected [x, y]");
            return;
        }
        const double x = value[0].get<double>();
        const double y = value[1].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxPathOffset || std::fabs(y) > kMaxPathOffset) {
            Error(field, "each offset must lie within 12 units");
            return;
        }
        out = engine::Vector2{static_cast<float>(x), static_cast<float>(y)};
    }

  private:
    std::string file_;
    std::vector<ContentError> errors_;
};

void ReadPath(Reader& reader, const json& entry, const std::string& path, LevelEnemy& enemy) {
    const auto found = entry.find("MOVE_PATH_GROUP");
    if (found == entry.end()) return;  // an archer without a path stays where it appears
    const std::string field = Join(path, "MOVE_PATH_GROUP");
    if (!found->is_array()) {
        reader.Error(field, std::string("expected an array of [x, y], found ") + found->type_name());
        return;
    }
    if (found->size() < 2) reader.Error(field, "a path needs at least two waypoints");
    for (std::size_t i = 0; i < found->size(); ++i) {
        engine::Vector2 point;
        reader.Point((*found)[i], Index(field, i), point);
        enemy.MOVE_PATH_GROUP.push_back(point);
    }
    if (enemy.eArcherMoveStyle == ARCHER_MOVE_STYLE::no_move)
        reader.Error(field, "an archer of style \"no_move\" never walks its path");
}

LevelEnemy ReadEnemy(Reader& reader, const json& entry, const std::string& path,
                     const LevelLoader::Templates& templates) {
    LevelEnemy enemy;
    if (!entry.is_object()) {
        reader.Error(path, std::string("expected an object, found ") + entry.type_name());
        return enemy;
    }
    const bool kindKnown = reader.EnumField(entry, path, "eKindOfCharacter", enemy.eKindOfCharacter);
    const bool archer = kindKnown && enemy.eKindOfCharacter == KIND::enemy_archer;
    if (archer) {
        reader.OnlyKeys(
            entry, path,
            {"eKindOfCharacter", "objPrefab", "IsBoss", "eArcherMoveStyle", "eMoveSpeed", "MOVE_PATH_GROUP"});
    } else {
        // Walking styles and paths belong to archers only; on another kind they would be ignored.
        reader.OnlyKeys(entry, path, {"eKindOfCharacter", "objPrefab", "IsBoss"});
    }
    if (kindKnown && enemy.eKindOfCharacter == KIND::character)
        reader.Error(Join(path, "eKindOfCharacter"), "the player is not an enemy");

    reader.String(entry, path, "objPrefab", enemy.objPrefab);
    if (kindKnown && !enemy.objPrefab.empty()) {
        const auto listed = templates.find(enemy.eKindOfCharacter);
        if (listed == templates.end() || !listed->second.contains(enemy.objPrefab)) {
            reader.Error(Join(path, "objPrefab"), "template " + Quote(enemy.objPrefab) + " is not one of the " +
                                                      std::string(ToName(enemy.eKindOfCharacter)) +
                                                      " templates of the catalogue");
        }
    }
    reader.Bool(entry, path, "IsBoss", enemy.IsBoss);
    if (archer) {
        reader.EnumField(entry, path, "eArcherMoveStyle", enemy.eArcherMoveStyle);
        reader.EnumField(entry, path, "eMoveSpeed", enemy.eMoveSpeed);
        ReadPath(reader, entry, path, enemy);
    }
    return enemy;
}

// The rules that tie a level's content to its number: the battle marks the last enemy of every fifth level as
// the boss, so the asset has to agree, and a campaign level without enemies could never be won.
void CheckLevel(Reader& reader, const LevelData& level, std::optional<int> number) {
    if (!number) {
        if (!level.isDefaul) reader.Error("isDefaul", "must be true in the random level");
        if (!level.LIST_ENEMY.empty()) reader.Error("LIST_ENEMY", "the random level draws its enemies; list none");
        return;
    }
    if (level.isDefaul) reader.Error("isDefaul", "must be false in a campaign level");
    if (level.LIST_ENEMY.empty()) {
        reader.Error("LIST_ENEMY", "a campaign level needs at least one enemy");
        return;
    }
    const bool bossLevel = *number > 0 && *number % 5 == 0;
    const std::size_t last = level.LIST_ENEMY.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
        if (level.LIST_ENEMY[i].IsBoss)
            reader.Error(Index("LIST_ENEMY", i) + ".IsBoss", "only the last enemy of a level can be the boss");
    }
    if (bossLevel && !level.LIST_ENEMY[last].IsBoss)
        reader.Error(Index("LIST_ENEMY", last) + ".IsBoss",
                     "level " + std::to_string(*number) + " is a boss level: its last enemy is the boss");
    if (!bossLevel && level.LIST_ENEMY[last].IsBoss)
        reader.Error(Index("LIST_ENEMY", last) + ".IsBoss",
                     "level " + std::to_string(*number) + " is not a boss level (every fifth is)");
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

std::optional<int> LevelLoader::LevelNumber(std::string_view assetName) {
    if (!assetName.starts_with(kCampaignPrefix)) return std::nullopt;
    const std::string_view digits = assetName.substr(kCampaignPrefix.size());
    // Only the plain decimal the battle writes: no sign, no leading zero, no trailing text.
    if (digits.empty() || digits.size() > 9 || digits.front() == '0') return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

LevelLoader::Result LevelLoader::Parse(std::string_view jsonText, const std::string& fileName,
                                       const Templates& templates) {
    Reader reader(fileName);
    const std::string assetName = std::filesystem::path(fileName).stem().string();
    const std::optional<int> number = LevelNumber(assetName);
    if (!number && assetName != kDefaultName)
        reader.Error("", "not a level asset name (Level_<number> or Level_Defaul)");

    const json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) {
        reader.Error("", "not valid JSON");
        return Result{nullptr, reader.TakeErrors()};
    }
    if (!root.is_object()) {
        reader.Error("", std::string("expected an object, found ") + root.type_name());
        return Result{nullptr, reader.TakeErrors()};
    }

    auto level = std::make_shared<LevelData>();
    level->name = assetName;
    reader.OnlyKeys(root, "", {"isDefaul", "iPlayerScore", "LIST_ENEMY"});
    reader.Bool(root, "", "isDefaul", level->isDefaul);
    reader.NonNegativeInt(root, "", "iPlayerScore", level->iPlayerScore);
    bool listRead = false;
    if (const json* list = reader.Field(root, "", "LIST_ENEMY")) {
        if (!list->is_array()) {
            reader.Error("LIST_ENEMY", std::string("expected an array, found ") + list->type_name());
        } else {
            listRead = true;
            for (std::size_t i = 0; i < list->size(); ++i)
                level->LIST_ENEMY.push_back(ReadEnemy(reader, (*list)[i], Index("LIST_ENEMY", i), templates));
        }
    }
    if (listRead && (number || assetName == kDefaultName)) CheckLevel(reader, *level, number);

    if (!reader.ok()) return Result{nullptr, reader.TakeErrors()};
    return Result{std::move(level), {}};
}

LevelLoader::Result LevelLoader::LoadFile(const std::filesystem::path& file, const Templates& templates) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Result{nullptr, {ContentError{file.string(), "", "cannot be read"}}};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), templates);
}

std::filesystem::path LevelLoader::Folder() { return engine::Application::contentPath() / "levels"; }

LevelLoader::Templates LevelLoader::CatalogueTemplates() {
    // Only the names are read here; the catalogue loader is the one that judges the rest of the file.
    Templates templates;
    std::ifstream in(engine::Application::contentPath() / "catalogue.json", std::ios::binary);
    if (!in) return templates;
    const json root = json::parse(in, nullptr, false);
    if (!root.is_object() || !root.contains("characters") || !root["characters"].is_array()) return templates;
    for (const json& record : root["characters"]) {
        if (!record.is_object()) continue;
        const auto kind = record.find("eKindOfCharacter");
        const auto prefabs = record.find("LIST_PREFAB");
        if (kind == record.end() || !kind->is_string() || prefabs == record.end() || !prefabs->is_array()) continue;
        const auto parsed = FromName<KIND>(kind->get<std::string>());
        if (!parsed) continue;
        for (const json& name : *prefabs) {
            if (name.is_string()) templates[*parsed].insert(name.get<std::string>());
        }
    }
    return templates;
}

void LevelLoader::RegisterResourceLoader() {
    engine::Resources::Register<LevelData>("Levels/", [](std::string_view rest) -> std::shared_ptr<const LevelData> {
        if (!IsPlainName(rest)) {
            engine::Log("Levels: refused the asset name \"" + std::string(rest) + "\"");
            return nullptr;
        }
        const std::filesystem::path file = Folder() / (std::string(rest) + ".json");
        std::error_code error;
        // A campaign number without its own asset is normal: the battle then plays the random level.
        if (!std::filesystem::is_regular_file(file, error)) return nullptr;
        Result result = LoadFile(file, CatalogueTemplates());
        for (const ContentError& problem : result.errors) engine::Log(problem.ToString());
        return result.level;
    });
}

}  // namespace game
