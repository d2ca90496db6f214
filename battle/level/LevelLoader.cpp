/*
 * Turns the JSON text of a level into a LevelData record, or into a list of errors and no record.
 * LoadFile reads the file and passes the text to Parse, which takes the level number from the file
 * name, reads the fields and enemies through one JsonReader that collects the errors, and ends
 * with the checks that tie content to number. The registered resource loader runs this path with
 * the catalogue's template names and logs what went wrong. An enemy's kind has to be read before
 * its other fields, because it decides which of them are allowed.
 */
#include "battle/level/LevelLoader.hpp"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/JsonObject.hpp"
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

using engine::JsonObject;
using engine::JsonReader;
using engine::Presence;

std::string Index(const std::string& path, std::size_t i) { return JsonReader::Index(path, i); }
std::string Quote(std::string_view text) { return JsonReader::Quote(text); }

// The upper end is the largest 32-bit signed integer, so a score within the range fits the
// record's int.
constexpr engine::IntRange kNotNegative{0, 2147483647};
constexpr engine::NumberRange kOffset{-kMaxPathOffset, kMaxPathOffset};
// Far more waypoints than any walk needs; a longer list is a generator gone wrong.
constexpr std::size_t kMaxWaypoints = 64;
constexpr std::size_t kMaxEnemies = 256;

// Needs the archer's style to be read already, because the last check compares the path with it.
void ReadPath(JsonObject& entry, LevelEnemy& enemy) {
    // An archer without a path stays where it appears.
    const json* found = entry.Array("MOVE_PATH_GROUP", Presence::Optional, kMaxWaypoints);
    if (!found) return;
    JsonReader& reader = entry.reader();
    const std::string field = entry.Path("MOVE_PATH_GROUP");
    // The walk returns to the first waypoint after the last, so a single one would lead nowhere.
    // An empty list fails as well: an archer without a path leaves the field out.
    if (found->size() < 2) reader.Error(field, "a path needs at least two waypoints");
    for (std::size_t i = 0; i < found->size(); ++i) {
        engine::Vector2 point;
        reader.Point((*found)[i], Index(field, i), point, kOffset);
        enemy.MOVE_PATH_GROUP.push_back(point);
    }
    if (enemy.eArcherMoveStyle == ARCHER_MOVE_STYLE::no_move)
        reader.Error(field, "an archer of style \"no_move\" never walks its path");
}

// Returns a record in every case, even a half-filled one, so that the entries after a bad one are
// still checked. Parse drops the whole level if the reader holds an error, so a half-filled record
// does not reach the battle.
LevelEnemy ReadEnemy(JsonReader& reader, const json& value, const std::string& path,
                     const LevelLoader::Templates& templates) {
    LevelEnemy enemy;
    JsonObject entry = reader.Object(value, path);
    if (!entry.valid()) return enemy;
    // The kind settles which fields are allowed and which template list applies. If it cannot be
    // read, the player check and the template check are skipped, since both would judge a kind the
    // asset never named.
    const bool kindKnown = entry.Enum("eKindOfCharacter", enemy.eKindOfCharacter, EnumTable<KIND>());
    const bool archer = kindKnown && enemy.eKindOfCharacter == KIND::enemy_archer;
    if (archer) {
        entry.OnlyKnown(
            {"eKindOfCharacter", "objPrefab", "IsBoss", "eArcherMoveStyle", "eMoveSpeed", "MOVE_PATH_GROUP"});
    } else {
        // Walking styles and paths belong to archers only; on another kind they would be ignored.
        entry.OnlyKnown({"eKindOfCharacter", "objPrefab", "IsBoss"});
    }
    // The player shares this enum with the enemies, so the kind can be read correctly and still
    // has to be refused here.
    if (kindKnown && enemy.eKindOfCharacter == KIND::character)
        reader.Error(entry.Path("eKindOfCharacter"), "the player is not an enemy");

    entry.String("objPrefab", enemy.objPrefab);
    if (kindKnown && !enemy.objPrefab.empty()) {
        // A kind missing from the map counts as one with no templates. With the empty map of a
        // failed catalogue, each named template of a known kind is therefore reported.
        const auto listed = templates.find(enemy.eKindOfCharacter);
        if (listed == templates.end() || !listed->second.contains(enemy.objPrefab)) {
            reader.Error(entry.Path("objPrefab"), "template " + Quote(enemy.objPrefab) + " is not one of the " +
                                                      std::string(ToName(enemy.eKindOfCharacter)) +
                                                      " templates of the catalogue");
        }
    }
    entry.Bool("IsBoss", enemy.IsBoss);
    // Style comes before path, as ReadPath relies on it. Other kinds keep the defaults of the
    // record: no_move, slow and no waypoints.
    if (archer) {
        entry.Enum("eArcherMoveStyle", enemy.eArcherMoveStyle, EnumTable<ARCHER_MOVE_STYLE>());
        entry.Enum("eMoveSpeed", enemy.eMoveSpeed, EnumTable<TheEnumManager::SPEED>());
        ReadPath(entry, enemy);
    }
    return enemy;
}

// The rules that tie a level's content to its number: the battle marks the last enemy of every fifth level as
// the boss, so the asset has to agree, and a campaign level without enemies could never be won.
void CheckLevel(JsonReader& reader, const LevelData& level, std::optional<int> number) {
    // Parse calls this only for a campaign name or the default name, so a missing number means the
    // random level here.
    if (!number) {
        if (!level.isDefaul) reader.Error("isDefaul", "must be true in the random level");
        if (!level.LIST_ENEMY.empty()) reader.Error("LIST_ENEMY", "the random level draws its enemies; list none");
        return;
    }
    if (level.isDefaul) reader.Error("isDefaul", "must be false in a campaign level");
    if (level.LIST_ENEMY.empty()) {
        reader.Error("LIST_ENEMY", "a campaign level needs at least one enemy");
        // Stopping here also protects the index below: on an empty list, size minus one would wrap
        // around to a huge unsigned value.
        return;
    }
    // Levels 5 and 10 are boss levels; level 7 is not, since 7 % 5 is 2.
    const bool bossLevel = *number > 0 && *number % 5 == 0;
    const std::size_t last = level.LIST_ENEMY.size() - 1;
    // Stops before the last entry, whose flag depends on the level number and is judged below. In
    // a list of three, entries 0 and 1 are checked here and entry 2 afterwards.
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

// Accepts a single path component only: with a slash or backslash in it, the name joined to the
// levels folder could point into another directory.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

// "Level_12" leaves "12" after the prefix and gives 12. "Level_Defaul" has the prefix too but
// fails the digit test, and "Level_0" and "Level_07" fail on the leading zero, so a number
// returned is at least 1.
std::optional<int> LevelLoader::LevelNumber(std::string_view assetName) {
    if (!assetName.starts_with(kCampaignPrefix)) return std::nullopt;
    const std::string_view digits = assetName.substr(kCampaignPrefix.size());
    // Only the plain decimal the battle writes: no sign, no leading zero, no trailing text.
    if (digits.empty() || digits.size() > 9 || digits.front() == '0') return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    int number = 0;
    // Nine digits at most make 999999999 the largest value, which fits a 32-bit int, so the
    // conversion cannot overflow.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

LevelLoader::Result LevelLoader::Parse(std::string_view jsonText, const std::string& fileName,
                                       const Templates& templates) {
    JsonReader reader(fileName);
    // "content/levels/Level_7.json" gives the asset name "Level_7" and the number 7. A wrong name
    // is noted as an error, but the content is still read so that its own errors show up in the
    // same run.
    const std::string assetName = std::filesystem::path(fileName).stem().string();
    const std::optional<int> number = LevelNumber(assetName);
    if (!number && assetName != kDefaultName)
        reader.Error("", "not a level asset name (Level_<number> or Level_Defaul)");

    json document;
    // Text that does not parse, or a root that is not an object, leaves no fields to look at, so
    // these two cases return at once. Later problems are collected while reading goes on.
    if (!reader.Parse(jsonText, document)) return Result{nullptr, reader.TakeErrors()};
    JsonObject root = reader.Object(document, "");
    if (!root.valid()) return Result{nullptr, reader.TakeErrors()};

    auto level = std::make_shared<LevelData>();
    level->name = assetName;
    root.OnlyKnown({"isDefaul", "iPlayerScore", "LIST_ENEMY"});
    root.Bool("isDefaul", level->isDefaul);
    root.Int("iPlayerScore", level->iPlayerScore, kNotNegative);
    const json* list = root.Array("LIST_ENEMY", Presence::Required, kMaxEnemies);
    if (list) {
        for (std::size_t i = 0; i < list->size(); ++i)
            level->LIST_ENEMY.push_back(ReadEnemy(reader, (*list)[i], Index("LIST_ENEMY", i), templates));
    }
    const bool listRead = list != nullptr;
    // Without a list, the check for an empty level would add a second, misleading error. With a
    // wrong file name, neither the campaign rules nor those of the random level apply.
    if (listRead && (number || assetName == kDefaultName)) CheckLevel(reader, *level, number);

    // Errors from the name, the fields and the level rules meet here, so a caller gets either a
    // level or errors, never both.
    if (!reader.ok()) return Result{nullptr, reader.TakeErrors()};
    return Result{std::move(level), {}};
}

// The reader made here serves only to report a file that cannot be read. Parse makes its own from
// the same path, so errors from both steps name the file alike.
LevelLoader::Result LevelLoader::LoadFile(const std::filesystem::path& file, const Templates& templates) {
    JsonReader reader(file.string());
    std::string text;
    if (!reader.ReadFile(file, text)) return Result{nullptr, reader.TakeErrors()};
    return Parse(text, file.string(), templates);
}

std::filesystem::path LevelLoader::Folder() { return engine::Application::contentPath() / "levels"; }

// Records of the same kind add to one set, so their names are merged and a repeated name counts
// once.
LevelLoader::Templates LevelLoader::TemplatesOf(const Catalogue& catalogue) {
    Templates templates;
    for (const CharacterData& character : catalogue.characters) {
        const std::vector<std::string>& names = CatalogueLoader::PrefabNames(character);
        templates[character.eKindOfCharacter].insert(names.begin(), names.end());
    }
    return templates;
}

LevelLoader::Templates LevelLoader::CatalogueTemplates() {
    // A catalogue with errors gives none; it has logged why, and every level then names its templates as unknown.
    const std::shared_ptr<const Catalogue> catalogue = CatalogueLoader::Shared();
    return catalogue ? TemplatesOf(*catalogue) : Templates{};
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
        // The template names are fetched on each load rather than at registration, so registering
        // does not itself ask for the catalogue.
        Result result = LoadFile(file, CatalogueTemplates());
        for (const ContentError& problem : result.errors) engine::Log(problem.ToString());
        return result.level;
    });
}

}  // namespace game
