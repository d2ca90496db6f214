/*
 * Builds a Catalogue from JSON text in two passes: Filler copies the fields of each record with
 * type and range checks, then CheckReferences tests the records against each other. Both report
 * into one JsonReader, and Parse hands out the catalogue only when that reader holds no errors.
 * LoadFile fetches the text for Parse, and Shared keeps one result for the process. The sprite
 * check is a separate step on a finished catalogue, because the known names come from the caller.
 */
#include "foundation/CatalogueLoader.hpp"

#include <climits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/JsonObject.hpp"
#include "foundation/EnumNames.hpp"

namespace game {

using json = nlohmann::json;
using E = TheEnumManager;

namespace {

using engine::JsonObject;
using engine::JsonReader;
using engine::Presence;

constexpr engine::IntRange AtLeast(int minimum) { return {minimum, INT_MAX}; }
// A duration in seconds: positive, and short of the absurd.
constexpr engine::NumberRange kSeconds{0.0, 1e6, true};

std::string Index(const std::string& path, std::size_t i) { return JsonReader::Index(path, i); }
std::string Quote(std::string_view text) { return JsonReader::Quote(text); }

// The name table follows from the type of `out`, so a call cannot pair a field with the names of
// another enum.
template <class Enum>
void EnumField(JsonObject& object, const char* key, Enum& out) {
    object.Enum(key, out, EnumTable<Enum>());
}

// An element the reader rejects is skipped and the loop goes on, so later elements are still
// checked. When there is no array to read, `out` stays as it was.
template <class Enum>
void EnumList(JsonObject& object, const char* key, std::vector<Enum>& out) {
    const json* list = object.Array(key);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        Enum value{};
        if (object.reader().Enum((*list)[i], Index(object.Path(key), i), value, EnumTable<Enum>())) {
            out.push_back(value);
        }
    }
}

void StringList(JsonObject& object, const char* key, std::vector<std::string>& out) {
    const json* list = object.Array(key);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string text;
        if (object.reader().String((*list)[i], Index(object.Path(key), i), text)) out.push_back(std::move(text));
    }
}

// Reads the array `key` of the root, one record per element.
template <class Record, class Fill>
std::vector<Record> ReadRecords(JsonObject& root, const char* key, Fill fill) {
    std::vector<Record> records;
    const json* list = root.Array(key);
    if (!list) return records;
    for (std::size_t i = 0; i < list->size(); ++i) {
        JsonObject item = root.reader().Object((*list)[i], Index(key, i));
        // An element that is no object adds no record, but the ones after it are still read.
        if (!item.valid()) continue;
        Record record;
        fill(item, record);
        // Kept even when some of its fields were rejected, so the cross-checks can still find the
        // record; Parse drops the whole catalogue in that case.
        records.push_back(std::move(record));
    }
    return records;
}

template <class Record, class Key>
void CheckUnique(JsonReader& in, const std::vector<Record>& records, Key Record::*key, const char* listName,
                 const char* keyName) {
    std::map<Key, std::size_t> seen;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // emplace leaves the first entry in place when the key repeats, so `it` points at the
        // earliest record: with one key at 1, 4 and 6, both 4 and 6 are reported against 1.
        const auto [it, inserted] = seen.emplace(records[i].*key, i);
        if (!inserted) {
            in.Error(Index(listName, i) + "." + keyName,
                     Quote(ToName(records[i].*key)) + " already has a record at " + Index(listName, it->second));
        }
    }
}

// Walks the name table of the enum rather than the records, so adding a value to that table makes
// a record for it mandatory. An empty list gives one error per table entry.
template <class Key, class Record>
void CheckAllPresent(JsonReader& in, const std::vector<Record>& records, Key Record::*key, const char* listName) {
    for (const auto& entry : EnumTable<Key>()) {
        bool found = false;
        for (const Record& record : records) found = found || record.*key == entry.value;
        if (!found) in.Error(listName, "no record for " + Quote(entry.name));
    }
}

}  // namespace

// The private fields of the records are written only here.
class CatalogueLoader::Access {
  public:
    // These return references so that Filler can pass a private field straight to the JSON reader
    // as its output.
    static int& BaseDamage(WeaponData& r) { return r.iBaseDamage; }
    static int& BaseHp(CharacterData& r) { return r.iBaseHp; }
    static std::vector<std::string>& Prefabs(CharacterData& r) { return r.LIST_PREFAB; }
    // For code that holds a const record, such as PrefabNames and CheckReferences.
    static const std::vector<std::string>& Prefabs(const CharacterData& r) { return r.LIST_PREFAB; }
};

namespace {

// One method per kind of object. Each first lists the keys it allows and then reads them, so a new
// field has to be added in both places: a key missing from OnlyKnown is reported as unknown. Holds
// only a reference to the reader, which must outlive it.
class Filler {
  public:
    explicit Filler(JsonReader& in) : in_(in) {}

    void Weapon(JsonObject& o, WeaponData& r) {
        o.OnlyKnown({"name", "eWeapon", "eKindOfArrow", "eStrong", "sprWeapon", "sprFly", "objPrefab", "iBaseDamage"});
        o.String("name", r.name);
        EnumField(o, "eWeapon", r.eWeapon);
        EnumField(o, "eKindOfArrow", r.eKindOfArrow);
        EnumField(o, "eStrong", r.eStrong);
        o.String("sprWeapon", r.sprWeapon);
        // The keys of these two must be present but may hold empty text, because only thrown
        // weapons need them. Whether this one is thrown depends on the characters too, so
        // CheckReferences decides it later.
        o.String("sprFly", r.sprFly, Presence::Required, engine::Emptiness::MayBeEmpty);
        o.String("objPrefab", r.objPrefab, Presence::Required, engine::Emptiness::MayBeEmpty);
        o.Int("iBaseDamage", BaseDamage(r), AtLeast(0));
    }
    void Hat(JsonObject& o, HatData& r) {
        o.OnlyKnown({"strName", "strName2", "eHat", "eStrong", "sprIcon", "iConfig_Headshot", "iConfig_HpExtral"});
        ItemNames(o, r);
        EnumField(o, "eHat", r.eHat);
        o.Int("iConfig_Headshot", r.iConfig_Headshot, AtLeast(0));
        o.Int("iConfig_HpExtral", r.iConfig_HpExtral, AtLeast(0));
        // `none` is a value of the enum that stands for wearing nothing, so it needs this check of
        // its own beside the name lookup.
        if (r.eHat == E::HAT::none) in_.Error(o.Path("eHat"), "\"none\" is no hat");
    }
    void Shield(JsonObject& o, ShieldData& r) {
        o.OnlyKnown(
            {"strName", "strName2", "eShield", "eStrong", "sprIcon", "iConfig_BaseDefense", "iConfig_HpArmorExtral"});
        ItemNames(o, r);
        EnumField(o, "eShield", r.eShield);
        o.Int("iConfig_BaseDefense", r.iConfig_BaseDefense, AtLeast(0));
        o.Int("iConfig_HpArmorExtral", r.iConfig_HpArmorExtral, AtLeast(0));
        if (r.eShield == E::SHIELD::none) in_.Error(o.Path("eShield"), "\"none\" is no shield");
    }
    void Armor(JsonObject& o, ArmorData& r) {
        o.OnlyKnown({"strName", "strName2", "eArmor", "eStrong", "sprIcon", "sprArmor", "sprCloak", "iConfig_HP",
                     "iConfig_DamageExtral"});
        ItemNames(o, r);
        EnumField(o, "eArmor", r.eArmor);
        o.String("sprArmor", r.sprArmor);
        o.String("sprCloak", r.sprCloak);
        o.Int("iConfig_HP", r.iConfig_HP, AtLeast(0));
        o.Int("iConfig_DamageExtral", r.iConfig_DamageExtral, AtLeast(0));
        if (r.eArmor == E::ARMOR::none) in_.Error(o.Path("eArmor"), "\"none\" is no armor");
    }
    void Support(JsonObject& o, SupportData& r) {
        o.OnlyKnown({"eSupport", "sprIcon", "iDefaultValue", "fProccessTime", "iPrice"});
        EnumField(o, "eSupport", r.eSupport);
        o.String("sprIcon", r.sprIcon);
        o.Int("iDefaultValue", r.iDefaultValue, AtLeast(0));
        // Zero seconds is refused, while the default amount and the price on either side may be
        // zero.
        o.Number("fProccessTime", r.fProccessTime, kSeconds);
        o.Int("iPrice", r.iPrice, AtLeast(0));
    }
    void Character(JsonObject& o, CharacterData& r) {
        o.OnlyKnown({"eKindOfCharacter", "_LIST_CONFIG_WEAPON", "LIST_CONFIG_HAT", "LIST_CONFIG_SHIELD",
                     "LIST_CONFIG_ARMOR", "LIST_PREFAB", "iBaseHp"});
        EnumField(o, "eKindOfCharacter", r.eKindOfCharacter);
        // Order and repeats matter here: FindWeapon falls back on the first weapon listed, and a
        // name listed twice is twice as likely to be drawn in each try of the random search.
        EnumList(o, "_LIST_CONFIG_WEAPON", r._LIST_CONFIG_WEAPON);
        EnumList(o, "LIST_CONFIG_HAT", r.LIST_CONFIG_HAT);
        EnumList(o, "LIST_CONFIG_SHIELD", r.LIST_CONFIG_SHIELD);
        EnumList(o, "LIST_CONFIG_ARMOR", r.LIST_CONFIG_ARMOR);
        StringList(o, "LIST_PREFAB", Prefabs(r));
        // Must be at least 1, unlike the other whole numbers of the catalogue: BaseHpAt returns
        // this value unchanged for the player, so zero would leave the player without hit points.
        o.Int("iBaseHp", BaseHp(r), AtLeast(1));
    }
    void GameInfo(JsonObject& o, InfoGame& r) {
        o.OnlyKnown({"strLinkMoreGame", "strLinkLike", "strFacebook", "sprLogoPNG", "strAddress", "strEmailContact",
                     "strEmailReport"});
        o.String("strLinkMoreGame", r.strLinkMoreGame);
        o.String("strLinkLike", r.strLinkLike);
        o.String("strFacebook", r.strFacebook);
        o.String("sprLogoPNG", r.sprLogoPNG);
        o.String("strAddress", r.strAddress);
        o.String("strEmailContact", r.strEmailContact);
        o.String("strEmailReport", r.strEmailReport);
    }
    // Fills the catalogue itself, since the two logo names have no record type of their own.
    void StartLogo(JsonObject& o, Catalogue& r) {
        o.OnlyKnown({"logoEn", "logoCn"});
        o.String("logoEn", r.logoEn);
        o.String("logoCn", r.logoCn);
    }

  private:
    // What hats, shields and armors have alike: their names in the two languages, strength and icon.
    template <class Item>
    static void ItemNames(JsonObject& o, Item& r) {
        // Reads these four keys without declaring them, so each caller must also name them in its
        // own OnlyKnown list.
        o.String("strName", r.strName);
        o.String("strName2", r.strName2);
        EnumField(o, "eStrong", r.eStrong);
        o.String("sprIcon", r.sprIcon);
    }

    static int& BaseDamage(WeaponData& r) { return CatalogueLoader::Access::BaseDamage(r); }
    static int& BaseHp(CharacterData& r) { return CatalogueLoader::Access::BaseHp(r); }
    static std::vector<std::string>& Prefabs(CharacterData& r) { return CatalogueLoader::Access::Prefabs(r); }

    JsonReader& in_;
};

// What one record needs of the others: the items its lists name exist, a character can be built, a weapon
// that can be thrown has a template and a flight sprite.
void CheckReferences(JsonReader& in, const Catalogue& c) {
    // Lookups by key take the first match, so a second record under the same key would be silently
    // ignored; duplicates are therefore errors.
    CheckUnique(in, c.weapons, &WeaponData::eWeapon, "weapons", "eWeapon");
    CheckUnique(in, c.hats, &HatData::eHat, "hats", "eHat");
    CheckUnique(in, c.shields, &ShieldData::eShield, "shields", "eShield");
    CheckUnique(in, c.armors, &ArmorData::eArmor, "armors", "eArmor");
    CheckUnique(in, c.supports, &SupportData::eSupport, "supports", "eSupport");
    CheckUnique(in, c.characters, &CharacterData::eKindOfCharacter, "characters", "eKindOfCharacter");
    // Supports and characters must cover their whole enum. Weapons, hats, shields and armors may
    // leave values without a record, and a gap there counts only when a character names the
    // missing item.
    CheckAllPresent(in, c.supports, &SupportData::eSupport, "supports");
    CheckAllPresent(in, c.characters, &CharacterData::eKindOfCharacter, "characters");

    // Gives a pointer into c.weapons, or null when no record has that key.
    const auto hasWeapon = [&](E::WEAPON w) {
        for (const auto& r : c.weapons) {
            if (r.eWeapon == w) return &r;
        }
        // The cast gives both returns the same type; with a bare nullptr the return type of the
        // lambda could not be deduced.
        return static_cast<const WeaponData*>(nullptr);
    };
    // `field` is the place where the need arises, so one incomplete weapon can be reported at its
    // own record and again at each character that throws it.
    const auto checkThrowable = [&](const WeaponData& weapon, const std::string& field) {
        if (weapon.objPrefab.empty() || weapon.sprFly.empty()) {
            in.Error(field, Quote(ToName(weapon.eWeapon)) + " is thrown, so its record needs objPrefab and sprFly");
        }
    };
    for (std::size_t i = 0; i < c.weapons.size(); ++i) {
        // A fireball needs its template and flight sprite whoever holds it, so it is checked even
        // when no character lists it.
        if (c.weapons[i].eKindOfArrow == E::KIND_OF_ARROW::fireball) checkThrowable(c.weapons[i], Index("weapons", i));
    }

    for (std::size_t i = 0; i < c.characters.size(); ++i) {
        const CharacterData& character = c.characters[i];
        const std::string path = Index("characters", i);
        // Every kind except enemy_soldier counts as throwing, so a kind added to the enum later is
        // held to the stricter rule until it is excluded here.
        const bool throws = character.eKindOfCharacter != E::KIND_OF_CHARACTER::enemy_soldier;
        // With an empty list FindWeapon would hand out weapon_defaul, which is not required to
        // have a record.
        if (character._LIST_CONFIG_WEAPON.empty())
            in.Error(path + "._LIST_CONFIG_WEAPON", "must name at least one weapon");
        for (std::size_t k = 0; k < character._LIST_CONFIG_WEAPON.size(); ++k) {
            const std::string field = Index(path + "._LIST_CONFIG_WEAPON", k);
            const WeaponData* weapon = hasWeapon(character._LIST_CONFIG_WEAPON[k]);
            if (!weapon) {
                in.Error(field, "no weapon record for " + Quote(ToName(character._LIST_CONFIG_WEAPON[k])));
            } else if (throws) {
                checkThrowable(*weapon, field);
            }
        }
        // Shared by hats, shields and armors; `key` is the member that holds the record's enum
        // value. An empty list passes, since a character may go without that kind of item.
        const auto checkItems = [&](const auto& list, const auto& records, auto key, const char* name) {
            for (std::size_t k = 0; k < list.size(); ++k) {
                bool found = false;
                for (const auto& record : records) found = found || record.*key == list[k];
                if (!found) {
                    in.Error(Index(path + "." + name, k), "no record for " + Quote(ToName(list[k])));
                }
            }
        };
        checkItems(character.LIST_CONFIG_HAT, c.hats, &HatData::eHat, "LIST_CONFIG_HAT");
        checkItems(character.LIST_CONFIG_SHIELD, c.shields, &ShieldData::eShield, "LIST_CONFIG_SHIELD");
        checkItems(character.LIST_CONFIG_ARMOR, c.armors, &ArmorData::eArmor, "LIST_CONFIG_ARMOR");

        const std::size_t prefabs = CatalogueLoader::Access::Prefabs(character).size();
        const bool archer = character.eKindOfCharacter == E::KIND_OF_CHARACTER::enemy_archer;
        // One template suits every kind, none suits no kind, and three suit only an archer. This
        // mirrors GetPrefabName, which draws among several templates for enemy_archer alone and
        // gives null for other kinds.
        if (prefabs == 0 || (!archer && prefabs != 1)) {
            in.Error(path + ".LIST_PREFAB", archer ? "an archer needs at least one template"
                                                   : "this kind needs exactly one template (only archers choose)");
        }
    }
}

}  // namespace

CatalogueLoader::Result CatalogueLoader::Parse(std::string_view jsonText, const std::string& fileName) {
    JsonReader in(fileName);
    json document;
    // Text that is not JSON, or a root that is not an object, leaves nothing to check, so these
    // two cases return at once. From here on errors are gathered to the end.
    if (!in.Parse(jsonText, document)) return {nullptr, in.TakeErrors()};
    JsonObject root = in.Object(document, "");
    if (!root.valid()) return {nullptr, in.TakeErrors()};
    root.OnlyKnown({"weapons", "hats", "shields", "armors", "supports", "characters", "gameInfo", "startLogo"});

    auto catalogue = std::make_shared<Catalogue>();
    Filler fill(in);
    // The record type cannot be deduced from the arguments, so each call names it. The lambdas tie
    // the list to its Filler method, and all share one Filler and thus one error list.
    catalogue->weapons =
        ReadRecords<WeaponData>(root, "weapons", [&](JsonObject& o, WeaponData& r) { fill.Weapon(o, r); });
    catalogue->hats = ReadRecords<HatData>(root, "hats", [&](JsonObject& o, HatData& r) { fill.Hat(o, r); });
    catalogue->shields =
        ReadRecords<ShieldData>(root, "shields", [&](JsonObject& o, ShieldData& r) { fill.Shield(o, r); });
    catalogue->armors = ReadRecords<ArmorData>(root, "armors", [&](JsonObject& o, ArmorData& r) { fill.Armor(o, r); });
    catalogue->supports =
        ReadRecords<SupportData>(root, "supports", [&](JsonObject& o, SupportData& r) { fill.Support(o, r); });
    catalogue->characters =
        ReadRecords<CharacterData>(root, "characters", [&](JsonObject& o, CharacterData& r) { fill.Character(o, r); });
    // Single objects rather than lists, so they bypass ReadRecords. An invalid one is left
    // unfilled and reading goes on.
    if (JsonObject info = root.Object("gameInfo"); info.valid()) fill.GameInfo(info, catalogue->gameInfo);
    if (JsonObject logo = root.Object("startLogo"); logo.valid()) fill.StartLogo(logo, *catalogue);

    // Needs every list in place, because characters refer to weapons, hats, shields and armors. It
    // runs even after field errors, so both kinds of fault come out of one load; a record that
    // could not be read may then also be reported as missing where it is named.
    CheckReferences(in, *catalogue);
    if (!in.ok()) return {nullptr, in.TakeErrors()};
    return {std::move(catalogue), {}};
}

CatalogueLoader::Result CatalogueLoader::LoadFile(const std::filesystem::path& file) {
    // Used only for failures to read the file. Parse makes its own reader under the same name, so
    // errors from either stage name the file alike.
    JsonReader in(file.string());
    std::string text;
    if (!in.ReadFile(file, text)) return {nullptr, in.TakeErrors()};
    return Parse(text, file.string());
}

// The reference points into the character record and is valid only as long as that record lives.
const std::vector<std::string>& CatalogueLoader::PrefabNames(const CharacterData& character) {
    return Access::Prefabs(character);
}

// A sprite used by several fields is listed once per field, so that CheckSprites can name each
// place. The fields are written out by hand: a new sprite field has to be added here too, or its
// name is never checked.
std::vector<SpriteReference> CatalogueLoader::SpriteReferences(const Catalogue& c) {
    std::vector<SpriteReference> references;
    const auto add = [&](std::string field, const std::string& name) {
        if (!name.empty()) references.push_back(SpriteReference{std::move(field), name});
    };
    for (std::size_t i = 0; i < c.weapons.size(); ++i) {
        add(Index("weapons", i) + ".sprWeapon", c.weapons[i].sprWeapon);
        add(Index("weapons", i) + ".sprFly", c.weapons[i].sprFly);
    }
    for (std::size_t i = 0; i < c.hats.size(); ++i) add(Index("hats", i) + ".sprIcon", c.hats[i].sprIcon);
    for (std::size_t i = 0; i < c.shields.size(); ++i) add(Index("shields", i) + ".sprIcon", c.shields[i].sprIcon);
    for (std::size_t i = 0; i < c.armors.size(); ++i) {
        add(Index("armors", i) + ".sprIcon", c.armors[i].sprIcon);
        add(Index("armors", i) + ".sprArmor", c.armors[i].sprArmor);
        add(Index("armors", i) + ".sprCloak", c.armors[i].sprCloak);
    }
    for (std::size_t i = 0; i < c.supports.size(); ++i) add(Index("supports", i) + ".sprIcon", c.supports[i].sprIcon);
    add("gameInfo.sprLogoPNG", c.gameInfo.sprLogoPNG);
    add("startLogo.logoEn", c.logoEn);
    add("startLogo.logoCn", c.logoCn);
    return references;
}

std::vector<ContentError> CatalogueLoader::CheckSprites(const Catalogue& catalogue,
                                                        const std::set<std::string>& knownSprites,
                                                        const std::string& fileName) {
    std::vector<ContentError> errors;
    for (const SpriteReference& reference : SpriteReferences(catalogue)) {
        if (!knownSprites.contains(reference.name)) {
            errors.push_back(ContentError{fileName, reference.field, "unknown sprite " + Quote(reference.name)});
        }
    }
    return errors;
}

namespace {
// Empty until the first load; a load that failed is kept as null, so its errors are logged only once.
std::optional<std::shared_ptr<const Catalogue>>& SharedCatalogue() {
    static std::optional<std::shared_ptr<const Catalogue>> shared;
    return shared;
}
}  // namespace

std::shared_ptr<const Catalogue> CatalogueLoader::Shared() {
    std::optional<std::shared_ptr<const Catalogue>>& shared = SharedCatalogue();
    if (!shared) {
        // The content path is read at the first call; changing it later has no effect until
        // ClearShared.
        Result result = LoadFile(engine::Application::contentPath() / "catalogue.json");
        for (const ContentError& error : result.errors) engine::Log(error.ToString());
        // Storing even a null pointer fills the optional, and that is what keeps the next call
        // from reading the file again.
        shared = result.catalogue;
    }
    return *shared;
}

// Empties the optional instead of storing null, which would count as a load that had failed.
void CatalogueLoader::ClearShared() { SharedCatalogue().reset(); }

}  // namespace game
