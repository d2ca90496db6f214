#include "foundation/CatalogueLoader.hpp"

#include <climits>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/system/Application.hpp"
#include "foundation/EnumNames.hpp"

namespace game {

using json = nlohmann::json;
using E = TheEnumManager;

std::string ContentError::ToString() const {
    // Loaders of other kinds of content put the file and field into their message already.
    if (file.empty()) return message;
    return field.empty() ? file + ": " + message : file + ": " + field + ": " + message;
}

namespace {

// Quoted for a message: "name". (Built by appending; GCC 12 misreports literal + string chains.)
std::string Quote(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

const char* TypeName(const json& value) { return value.type_name(); }

// Collects every error of one file while the records are filled.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    void Error(std::string field, std::string message) {
        errors_.push_back(ContentError{file_, std::move(field), std::move(message)});
    }
    std::vector<ContentError> TakeErrors() { return std::move(errors_); }
    bool ok() const { return errors_.empty(); }

    const json* Field(const json& object, const std::string& path, const char* key) {
        const auto found = object.find(key);
        if (found == object.end()) {
            Error(Join(path, key), "missing");
            return nullptr;
        }
        return &*found;
    }

    const json* Object(const json& object, const std::string& path, const char* key) {
        const json* value = Field(object, path, key);
        if (value && !value->is_object()) {
            Error(Join(path, key), std::string("expected an object, found ") + TypeName(*value));
            return nullptr;
        }
        return value;
    }

    const json* Array(const json& object, const std::string& path, const char* key) {
        const json* value = Field(object, path, key);
        if (value && !value->is_array()) {
            Error(Join(path, key), std::string("expected an array, found ") + TypeName(*value));
            return nullptr;
        }
        return value;
    }

    void Int(const json& object, const std::string& path, const char* key, int& out, int minimum = INT_MIN) {
        const json* value = Field(object, path, key);
        if (!value) return;
        if (!value->is_number_integer()) {
            Error(Join(path, key), std::string("expected an integer, found ") + TypeName(*value));
            return;
        }
        const auto number = value->get<long long>();
        if (value->is_number_unsigned() &&
            value->get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)) {
            Error(Join(path, key), "integer out of range");
            return;
        }
        if (number < minimum || number > INT_MAX) {
            Error(Join(path, key),
                  "must be at least " + std::to_string(minimum) + " (and fit 32 bits), is " + std::to_string(number));
            return;
        }
        out = static_cast<int>(number);
    }

    void PositiveFloat(const json& object, const std::string& path, const char* key, float& out) {
        const json* value = Field(object, path, key);
        if (!value) return;
        if (!value->is_number()) {
            Error(Join(path, key), std::string("expected a number, found ") + TypeName(*value));
            return;
        }
        const double number = value->get<double>();
        if (!(number > 0.0) || number > 1e6) {
            Error(Join(path, key), "must be a positive number of seconds");
            return;
        }
        out = static_cast<float>(number);
    }

    void String(const json& object, const std::string& path, const char* key, std::string& out,
                bool mayBeEmpty = false) {
        const json* value = Field(object, path, key);
        if (!value) return;
        if (!value->is_string()) {
            Error(Join(path, key), std::string("expected a string, found ") + TypeName(*value));
            return;
        }
        out = value->get<std::string>();
        if (out.empty() && !mayBeEmpty) Error(Join(path, key), "must not be empty");
    }

    template <class Enum>
    bool EnumValue(const json& value, const std::string& field, Enum& out) {
        if (!value.is_string()) {
            Error(field, std::string("expected a name, found ") + TypeName(value));
            return false;
        }
        const auto parsed = FromName<Enum>(value.get<std::string>());
        if (!parsed) {
            Error(field, "unknown name " + Quote(value.get<std::string>()));
            return false;
        }
        out = *parsed;
        return true;
    }

    template <class Enum>
    void EnumField(const json& object, const std::string& path, const char* key, Enum& out) {
        if (const json* value = Field(object, path, key)) EnumValue(*value, Join(path, key), out);
    }

    template <class Enum>
    void EnumList(const json& object, const std::string& path, const char* key, std::vector<Enum>& out) {
        const json* list = Array(object, path, key);
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            Enum value{};
            if (EnumValue((*list)[i], Index(Join(path, key), i), value)) out.push_back(value);
        }
    }

    void StringList(const json& object, const std::string& path, const char* key, std::vector<std::string>& out) {
        const json* list = Array(object, path, key);
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& item = (*list)[i];
            if (!item.is_string() || item.get<std::string>().empty()) {
                Error(Index(Join(path, key), i), "expected a non-empty string");
                continue;
            }
            out.push_back(item.get<std::string>());
        }
    }

    /// A field the loader does not know is most likely a misspelt one, so it is an error too.
    void OnlyKnown(const json& object, const std::string& path, std::initializer_list<const char*> keys) {
        for (const auto& [name, value] : object.items()) {
            bool known = false;
            for (const char* key : keys) known = known || name == key;
            if (!known) Error(Join(path, name.c_str()), "unknown field");
        }
    }

  private:
    std::string file_;
    std::vector<ContentError> errors_;
};

// Reads the array `key` of the root, one record per element.
template <class Record, class Fill>
std::vector<Record> ReadRecords(Reader& in, const json& root, const char* key, Fill fill) {
    std::vector<Record> records;
    const json* list = in.Array(root, "", key);
    if (!list) return records;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = Index(key, i);
        const json& item = (*list)[i];
        if (!item.is_object()) {
            in.Error(path, std::string("expected an object, found ") + TypeName(item));
            continue;
        }
        Record record;
        fill(item, path, record);
        records.push_back(std::move(record));
    }
    return records;
}

template <class Record, class Key>
void CheckUnique(Reader& in, const std::vector<Record>& records, Key Record::*key, const char* listName,
                 const char* keyName) {
    std::map<Key, std::size_t> seen;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto [it, inserted] = seen.emplace(records[i].*key, i);
        if (!inserted) {
            in.Error(Index(listName, i) + "." + keyName,
                     Quote(ToName(records[i].*key)) + " already has a record at " + Index(listName, it->second));
        }
    }
}

template <class Key, class Record>
void CheckAllPresent(Reader& in, const std::vector<Record>& records, Key Record::*key, const char* listName) {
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
    static int& BaseDamage(WeaponData& r) { return r.iBaseDamage; }
    static int& BaseHp(CharacterData& r) { return r.iBaseHp; }
    static std::vector<std::string>& Prefabs(CharacterData& r) { return r.LIST_PREFAB; }
    static const std::vector<std::string>& Prefabs(const CharacterData& r) { return r.LIST_PREFAB; }
};

namespace {

class Filler {
  public:
    explicit Filler(Reader& in) : in_(in) {}

    void Weapon(const json& j, const std::string& p, WeaponData& r) {
        in_.OnlyKnown(
            j, p, {"name", "eWeapon", "eKindOfArrow", "eStrong", "sprWeapon", "sprFly", "objPrefab", "iBaseDamage"});
        in_.String(j, p, "name", r.name);
        in_.EnumField(j, p, "eWeapon", r.eWeapon);
        in_.EnumField(j, p, "eKindOfArrow", r.eKindOfArrow);
        in_.EnumField(j, p, "eStrong", r.eStrong);
        in_.String(j, p, "sprWeapon", r.sprWeapon);
        in_.String(j, p, "sprFly", r.sprFly, true);
        in_.String(j, p, "objPrefab", r.objPrefab, true);
        in_.Int(j, p, "iBaseDamage", BaseDamage(r), 0);
    }
    void Hat(const json& j, const std::string& p, HatData& r) {
        in_.OnlyKnown(j, p,
                      {"strName", "strName2", "eHat", "eStrong", "sprIcon", "iConfig_Headshot", "iConfig_HpExtral"});
        in_.String(j, p, "strName", r.strName);
        in_.String(j, p, "strName2", r.strName2);
        in_.EnumField(j, p, "eHat", r.eHat);
        in_.EnumField(j, p, "eStrong", r.eStrong);
        in_.String(j, p, "sprIcon", r.sprIcon);
        in_.Int(j, p, "iConfig_Headshot", r.iConfig_Headshot, 0);
        in_.Int(j, p, "iConfig_HpExtral", r.iConfig_HpExtral, 0);
        if (r.eHat == E::HAT::none) in_.Error(p + ".eHat", "\"none\" is no hat");
    }
    void Shield(const json& j, const std::string& p, ShieldData& r) {
        in_.OnlyKnown(
            j, p,
            {"strName", "strName2", "eShield", "eStrong", "sprIcon", "iConfig_BaseDefense", "iConfig_HpArmorExtral"});
        in_.String(j, p, "strName", r.strName);
        in_.String(j, p, "strName2", r.strName2);
        in_.EnumField(j, p, "eShield", r.eShield);
        in_.EnumField(j, p, "eStrong", r.eStrong);
        in_.String(j, p, "sprIcon", r.sprIcon);
        in_.Int(j, p, "iConfig_BaseDefense", r.iConfig_BaseDefense, 0);
        in_.Int(j, p, "iConfig_HpArmorExtral", r.iConfig_HpArmorExtral, 0);
        if (r.eShield == E::SHIELD::none) in_.Error(p + ".eShield", "\"none\" is no shield");
    }
    void Armor(const json& j, const std::string& p, ArmorData& r) {
        in_.OnlyKnown(j, p,
                      {"strName", "strName2", "eArmor", "eStrong", "sprIcon", "sprArmor", "sprCloak", "iConfig_HP",
                       "iConfig_DamageExtral"});
        in_.String(j, p, "strName", r.strName);
        in_.String(j, p, "strName2", r.strName2);
        in_.EnumField(j, p, "eArmor", r.eArmor);
        in_.EnumField(j, p, "eStrong", r.eStrong);
        in_.String(j, p, "sprIcon", r.sprIcon);
        in_.String(j, p, "sprArmor", r.sprArmor);
        in_.String(j, p, "sprCloak", r.sprCloak);
        in_.Int(j, p, "iConfig_HP", r.iConfig_HP, 0);
        in_.Int(j, p, "iConfig_DamageExtral", r.iConfig_DamageExtral, 0);
        if (r.eArmor == E::ARMOR::none) in_.Error(p + ".eArmor", "\"none\" is no armor");
    }
    void Support(const json& j, const std::string& p, SupportData& r) {
        in_.OnlyKnown(j, p, {"eSupport", "sprIcon", "iDefaultValue", "fProccessTime", "iPrice"});
        in_.EnumField(j, p, "eSupport", r.eSupport);
        in_.String(j, p, "sprIcon", r.sprIcon);
        in_.Int(j, p, "iDefaultValue", r.iDefaultValue, 0);
        in_.PositiveFloat(j, p, "fProccessTime", r.fProccessTime);
        in_.Int(j, p, "iPrice", r.iPrice, 0);
    }
    void Character(const json& j, const std::string& p, CharacterData& r) {
        in_.OnlyKnown(j, p,
                      {"eKindOfCharacter", "_LIST_CONFIG_WEAPON", "LIST_CONFIG_HAT", "LIST_CONFIG_SHIELD",
                       "LIST_CONFIG_ARMOR", "LIST_PREFAB", "iBaseHp"});
        in_.EnumField(j, p, "eKindOfCharacter", r.eKindOfCharacter);
        in_.EnumList(j, p, "_LIST_CONFIG_WEAPON", r._LIST_CONFIG_WEAPON);
        in_.EnumList(j, p, "LIST_CONFIG_HAT", r.LIST_CONFIG_HAT);
        in_.EnumList(j, p, "LIST_CONFIG_SHIELD", r.LIST_CONFIG_SHIELD);
        in_.EnumList(j, p, "LIST_CONFIG_ARMOR", r.LIST_CONFIG_ARMOR);
        in_.StringList(j, p, "LIST_PREFAB", Prefabs(r));
        in_.Int(j, p, "iBaseHp", BaseHp(r), 1);
    }
    void GameInfo(const json& j, const std::string& p, InfoGame& r) {
        in_.OnlyKnown(j, p,
                      {"strLinkMoreGame", "strLinkLike", "strFacebook", "sprLogoPNG", "strAddress", "strEmailContact",
                       "strEmailReport"});
        in_.String(j, p, "strLinkMoreGame", r.strLinkMoreGame);
        in_.String(j, p, "strLinkLike", r.strLinkLike);
        in_.String(j, p, "strFacebook", r.strFacebook);
        in_.String(j, p, "sprLogoPNG", r.sprLogoPNG);
        in_.String(j, p, "strAddress", r.strAddress);
        in_.String(j, p, "strEmailContact", r.strEmailContact);
        in_.String(j, p, "strEmailReport", r.strEmailReport);
    }
    void StartLogo(const json& j, const std::string& p, Catalogue& r) {
        in_.OnlyKnown(j, p, {"logoEn", "logoCn"});
        in_.String(j, p, "logoEn", r.logoEn);
        in_.String(j, p, "logoCn", r.logoCn);
    }

  private:
    static int& BaseDamage(WeaponData& r) { return CatalogueLoader::Access::BaseDamage(r); }
    static int& BaseHp(CharacterData& r) { return CatalogueLoader::Access::BaseHp(r); }
    static std::vector<std::string>& Prefabs(CharacterData& r) { return CatalogueLoader::Access::Prefabs(r); }

    Reader& in_;
};

// What one record needs of the others: the items its lists name exist, a character can be built, a weapon
// that can be thrown has a template and a flight sprite.
void CheckReferences(Reader& in, const Catalogue& c) {
    CheckUnique(in, c.weapons, &WeaponData::eWeapon, "weapons", "eWeapon");
    CheckUnique(in, c.hats, &HatData::eHat, "hats", "eHat");
    CheckUnique(in, c.shields, &ShieldData::eShield, "shields", "eShield");
    CheckUnique(in, c.armors, &ArmorData::eArmor, "armors", "eArmor");
    CheckUnique(in, c.supports, &SupportData::eSupport, "supports", "eSupport");
    CheckUnique(in, c.characters, &CharacterData::eKindOfCharacter, "characters", "eKindOfCharacter");
    CheckAllPresent(in, c.supports, &SupportData::eSupport, "supports");
    CheckAllPresent(in, c.characters, &CharacterData::eKindOfCharacter, "characters");

    const auto hasWeapon = [&](E::WEAPON w) {
        for (const auto& r : c.weapons) {
            if (r.eWeapon == w) return &r;
        }
        return static_cast<const WeaponData*>(nullptr);
    };
    const auto checkThrowable = [&](const WeaponData& weapon, const std::string& field) {
        if (weapon.objPrefab.empty() || weapon.sprFly.empty()) {
            in.Error(field, Quote(ToName(weapon.eWeapon)) + " is thrown, so its record needs objPrefab and sprFly");
        }
    };
    for (std::size_t i = 0; i < c.weapons.size(); ++i) {
        if (c.weapons[i].eKindOfArrow == E::KIND_OF_ARROW::fireball) checkThrowable(c.weapons[i], Index("weapons", i));
    }

    for (std::size_t i = 0; i < c.characters.size(); ++i) {
        const CharacterData& character = c.characters[i];
        const std::string path = Index("characters", i);
        const bool throws = character.eKindOfCharacter != E::KIND_OF_CHARACTER::enemy_soldier;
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
        if (prefabs == 0 || (!archer && prefabs != 1)) {
            in.Error(path + ".LIST_PREFAB", archer ? "an archer needs at least one template"
                                                   : "this kind needs exactly one template (only archers choose)");
        }
    }
}

}  // namespace

CatalogueLoader::Result CatalogueLoader::Parse(std::string_view jsonText, const std::string& fileName) {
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
    in.OnlyKnown(root, "", {"weapons", "hats", "shields", "armors", "supports", "characters", "gameInfo", "startLogo"});

    auto catalogue = std::make_shared<Catalogue>();
    Filler fill(in);
    catalogue->weapons = ReadRecords<WeaponData>(
        in, root, "weapons", [&](const json& j, const std::string& p, WeaponData& r) { fill.Weapon(j, p, r); });
    catalogue->hats = ReadRecords<HatData>(in, root, "hats",
                                           [&](const json& j, const std::string& p, HatData& r) { fill.Hat(j, p, r); });
    catalogue->shields = ReadRecords<ShieldData>(
        in, root, "shields", [&](const json& j, const std::string& p, ShieldData& r) { fill.Shield(j, p, r); });
    catalogue->armors = ReadRecords<ArmorData>(
        in, root, "armors", [&](const json& j, const std::string& p, ArmorData& r) { fill.Armor(j, p, r); });
    catalogue->supports = ReadRecords<SupportData>(
        in, root, "supports", [&](const json& j, const std::string& p, SupportData& r) { fill.Support(j, p, r); });
    catalogue->characters = ReadRecords<CharacterData>(
        in, root, "characters",
        [&](const json& j, const std::string& p, CharacterData& r) { fill.Character(j, p, r); });
    if (const json* info = in.Object(root, "", "gameInfo")) fill.GameInfo(*info, "gameInfo", catalogue->gameInfo);
    if (const json* logo = in.Object(root, "", "startLogo")) fill.StartLogo(*logo, "startLogo", *catalogue);

    CheckReferences(in, *catalogue);
    if (!in.ok()) return {nullptr, in.TakeErrors()};
    return {std::move(catalogue), {}};
}

CatalogueLoader::Result CatalogueLoader::LoadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return {nullptr, {ContentError{file.string(), "(file)", "cannot be read"}}};
    std::ostringstream text;
    text << stream.rdbuf();
    return Parse(text.str(), file.string());
}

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
        Result result = LoadFile(engine::Application::contentPath() / "catalogue.json");
        for (const ContentError& error : result.errors) engine::Log(error.ToString());
        shared = result.catalogue;
    }
    return *shared;
}

void CatalogueLoader::ClearShared() { SharedCatalogue().reset(); }

}  // namespace game
