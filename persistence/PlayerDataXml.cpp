/*
 * Turns a player record into an XML tree and text, and rebuilds a record from such text. Writing
 * goes through Writer, which appends elements in call order. Reading looks up each child of the
 * root in a table of handlers by name, then applies the two derived values, then clamps. A value
 * that cannot be converted throws ValueError: inside a list entry it costs only that entry and
 * leaves a note, anywhere else it ends the whole read or write with an error text.
 */
#include "persistence/PlayerDataXml.hpp"

#include <charconv>
#include <cstring>
#include <functional>
#include <limits>
#include <pugixml.hpp>
#include <unordered_map>

#include "foundation/EnumNames.hpp"

namespace game {

namespace {

// Shared by Write and Read: Read refuses a document whose root has another name, so changing this
// makes existing files unreadable.
constexpr const char* kRoot = "ThePlayerData";

// Failing to read one value abandons the whole document, so the reader throws this internally and Read turns
// it into an error text.
struct ValueError {
    // Starts with the name of the element at fault. ReadList puts it into a note; Read and Write
    // hand it out as their error.
    std::string message;
};

// Gives a view into the same characters, so the caller's text must outlive it. For " 12\n" first
// is 1 and last is 2, which leaves the 2 characters "12"; text of nothing but spaces gives an
// empty view.
std::string_view TrimXmlSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// The view points into memory owned by the document, so it must not be kept after the document is
// gone. An element without text reads as empty.
std::string_view TextOf(const pugi::xml_node& node) { return TrimXmlSpace(node.text().get()); }

// The value as quoted in an error line; a damaged file can hold any amount of text there.
std::string Quoted(const pugi::xml_node& node) {
    constexpr std::size_t kMaxShown = 40;
    const std::string_view text = TextOf(node);
    std::string quoted(1, '"');
    // Exactly 40 bytes are shown whole; with 41 or more the first 40 are followed by dots inside
    // the closing quote.
    quoted.append(text.substr(0, kMaxShown));
    quoted.append(text.size() > kMaxShown ? "...\"" : "\"");
    return quoted;
}

// Accepts a value only if the whole trimmed text is a decimal number that fits. "12x" stops before
// the end and "2147483648" is out of range, so both throw rather than load as something else.
std::int32_t ReadInt(const pugi::xml_node& node) {
    std::string_view text = TextOf(node);
    // from_chars takes a leading minus but no plus, so "+7" has to lose its sign first. A lone "+"
    // becomes empty and is refused below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        throw ValueError{std::string(node.name()) + ": not a 32-bit integer: " + Quoted(node)};
    }
    return value;
}

// Takes the four spellings that XML Schema allows for a boolean, in exact case: "True" or an empty
// element throws.
bool ReadBool(const pugi::xml_node& node) {
    const std::string_view text = TextOf(node);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    throw ValueError{std::string(node.name()) + ": not a boolean: " + Quoted(node)};
}

// Turns a name without a match into a ValueError, so the handlers can assign the result without
// testing it.
template <class E>
E ReadEnum(const pugi::xml_node& node) {
    const auto value = FromName<E>(TextOf(node));
    if (!value) throw ValueError{std::string(node.name()) + ": unknown value " + Quoted(node)};
    return *value;
}

// More entries than this in one list cannot come from play (each kind has a few dozen items at most).
constexpr std::size_t kMaxListEntries = 1000;

// Reads a list element: its children named `entryName` become entries, each filled from its own children. An
// entry with a value that does not read is dropped with a note, and so is everything past kMaxListEntries; the
// rest of the record still loads.
template <class Entry>
std::vector<Entry> ReadList(const pugi::xml_node& list, const char* entryName,
                            const std::function<void(Entry&, const pugi::xml_node&)>& applyField,
                            std::vector<std::string>& notes) {
    std::vector<Entry> entries;
    for (const pugi::xml_node& item : list.children(entryName)) {
        // Tested before the next item is read, so a list of exactly 1000 entries leaves no note.
        // Entries dropped for a bad value were never added and do not count towards the limit.
        if (entries.size() == kMaxListEntries) {
            notes.push_back(std::string(list.name()) + ": more than " + std::to_string(kMaxListEntries) +
                            " entries; the rest is dropped");
            break;
        }
        // Made anew for each item, so a missing child keeps the entry's default and nothing
        // carries over from the item before.
        Entry entry;
        try {
            for (const pugi::xml_node& field : item.children()) {
                if (field.type() == pugi::node_element) applyField(entry, field);
            }
        } catch (const ValueError& failure) {
            // The entry is added only after all its fields were read, so fields set before the
            // failure vanish with it.
            notes.push_back(std::string(list.name()) + ": " + failure.message + "; entry dropped");
            continue;
        }
        entries.push_back(entry);
    }
    return entries;
}

// Serves weapons, shields, hats and armor alike: the member pointer says which field takes the
// key. Children with other names are skipped, and of two children with the same name the later one
// wins.
template <class Entry, class Key>
std::vector<Entry> ReadOwnershipList(const pugi::xml_node& list, const char* entryName, const char* keyName,
                                     Key Entry::*key, std::vector<std::string>& notes) {
    return ReadList<Entry>(
        list, entryName,
        [&](Entry& entry, const pugi::xml_node& field) {
            if (std::strcmp(field.name(), keyName) == 0) entry.*key = ReadEnum<Key>(field);
            if (std::strcmp(field.name(), "IsActived") == 0) entry.IsActived = ReadBool(field);
        },
        notes);
}

// A level the game cannot reach by playing (a win raises it by one; a battle takes seconds), far below where
// raising it could overflow.
constexpr std::int32_t kMaxLevel = 1000000;

// Both bounds are allowed values and leave no note. An iCoin of -5 with bounds 0 and kMax becomes
// 0, and the note gives both numbers because it is built before the value is overwritten.
void Clamp(const char* name, std::int32_t& value, std::int32_t low, std::int32_t high,
           std::vector<std::string>& notes) {
    if (value >= low && value <= high) return;
    const std::int32_t clamped = value < low ? low : high;
    notes.push_back(std::string(name) + ": " + std::to_string(value) + " makes no sense; read as " +
                    std::to_string(clamped));
    value = clamped;
}

// Values that parse but that play can never produce are brought back into range.
void ClampToPlayableValues(ThePlayerData& record, std::vector<std::string>& notes) {
    // As an upper bound this is never exceeded, so the scores, coins and support counts are
    // corrected only when negative.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    Clamp("iCampaint_CurrentLevel", record.iCampaint_CurrentLevel, 1, kMaxLevel, notes);
    Clamp("iNightmare_CurrentLevel", record.iNightmare_CurrentLevel, 1, kMaxLevel, notes);
    Clamp("iCampaint_HighScore", record.iCampaint_HighScore, 0, kMax, notes);
    Clamp("iNightmare_HighScore", record.iNightmare_HighScore, 0, kMax, notes);
    Clamp("iCoin", record.iCoin, 0, kMax, notes);
    for (ThePlayerData::Support& support : record.LIST_SUPPORT) {
        Clamp("LIST_SUPPORT: iValue", support.iValue, 0, kMax, notes);
    }
}

// Appends elements below one root in the order of the calls. It holds only a handle to the node,
// so the document must outlive it. The public methods add to the root; the private static ones
// take the parent, which lets the list methods use them for the children of an entry.
class Writer {
  public:
    explicit Writer(pugi::xml_node root) : root_(root) {}

    void Int(const char* name, std::int32_t value) { Int(root_, name, value); }
    void Bool(const char* name, bool value) { Bool(root_, name, value); }
    template <class E>
    void Enum(const char* name, E value) {
        Enum(root_, name, value);
    }
    template <class Entry, class Key>
    void OwnershipList(const char* listName, const char* entryName, const char* keyName,
                       const std::optional<std::vector<Entry>>& list, Key Entry::*key) {
        // An absent list writes no element, while an empty one writes an empty element. Read keeps
        // the difference: without the element the new record's own value stays, and an empty
        // element gives an empty list.
        if (!list) return;
        pugi::xml_node element = root_.append_child(listName);
        for (const Entry& entry : *list) {
            pugi::xml_node item = element.append_child(entryName);
            Enum(item, keyName, entry.*key);
            Bool(item, "IsActived", entry.IsActived);
        }
    }
    void Supports(const std::vector<ThePlayerData::Support>& list) {
        pugi::xml_node element = root_.append_child("LIST_SUPPORT");
        for (const auto& entry : list) {
            pugi::xml_node item = element.append_child("Support");
            Enum(item, "_support", entry._support);
            Int(item, "iValue", entry.iValue);
        }
    }

  private:
    static void Int(pugi::xml_node parent, const char* name, std::int32_t value) {
        parent.append_child(name).text().set(static_cast<int>(value));
    }
    static void Bool(pugi::xml_node parent, const char* name, bool value) {
        parent.append_child(name).text().set(value ? "true" : "false");
    }
    template <class E>
    static void Enum(pugi::xml_node parent, const char* name, E value) {
        const std::string_view text = ToName(value);
        // Tested before the element is added. A value without a name could not be read back by
        // ReadEnum, so the whole write is given up instead.
        if (text.empty()) throw ValueError{std::string(name) + ": " + std::to_string(ToInt(value)) + " names no value"};
        // The length is passed along because a string_view need not end in a null character.
        parent.append_child(name).text().set(text.data(), text.size());
    }

    pugi::xml_node root_;
};

// Collects what pugixml saves. A document may arrive in several pieces, so each call appends.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// A full record's document is about 5 kB; one allocation up front saves the string's regrowth.
constexpr std::size_t kExpectedDocumentBytes = 8 * 1024;

}  // namespace

// Builds the whole tree before turning it into text, so a failure part way never gives the caller
// half a document.
std::optional<std::string> PlayerDataXml::Write(const ThePlayerData& record, std::string& error) {
    pugi::xml_document document;
    // With a declaration node in the tree, pugixml does not add its own default one, which would
    // not name the encoding.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    Writer out(document.append_child(kRoot));
    try {
        out.Enum("eGAME_MODE", record.eGAME_MODE);
        out.Bool("bFirstGame", record.bFirstGame);
        out.Int("iCampaint_CurrentLevel", record.iCampaint_CurrentLevel);
        out.Int("iNightmare_CurrentLevel", record.iNightmare_CurrentLevel);
        out.Int("iCampaint_HighScore", record.iCampaint_HighScore);
        out.Int("iNightmare_HighScore", record.iNightmare_HighScore);
        out.Int("iCoin", record.iCoin);
        out.OwnershipList("LIST_WEAPON_ACTIVED", "WeaponActived", "_weapon", record.LIST_WEAPON_ACTIVED,
                          &ThePlayerData::WeaponActived::_weapon);
        out.OwnershipList("LIST_SHIELD_ACTIVED", "ShieldActived", "_shield", record.LIST_SHIELD_ACTIVED,
                          &ThePlayerData::ShieldActived::_shield);
        out.OwnershipList("LIST_HAT_ACTIVED", "HatActived", "_hat", record.LIST_HAT_ACTIVED,
                          &ThePlayerData::HatActived::_hat);
        out.OwnershipList("LIST_ARMOR_ACTIVED", "ArmorActived", "_armor", record.LIST_ARMOR_ACTIVED,
                          &ThePlayerData::ArmorActived::_armor);
        out.Enum("WEAPON_IN_USE", record.WEAPON_IN_USE);
        out.Enum("SHIELD_IN_USE", record.SHIELD_IN_USE);
        out.Enum("HAT_N_USE", record.HAT_N_USE);
        out.Enum("CURRENT_ARMOR", record.CURRENT_ARMOR);
        out.Supports(record.LIST_SUPPORT);
        out.Int("iCurrentDay", record.iCurrentDay);
        out.Int("iCheckInDay", record.iCheckInDay);
        out.Int("iCheckInMonth", record.iCheckInMonth);
        out.Int("iCheckInYear", record.iCheckInYear);
        // These two come from getters rather than stored fields; Read passes them back through the
        // matching setters.
        out.Int("HIGH_SCORE", record.HIGH_SCORE());
        out.Int("CURRENT_LEVEL", record.CURRENT_LEVEL());
    } catch (const ValueError& failure) {
        error = failure.message;
        return std::nullopt;
    }
    StringWriter text;
    text.text.reserve(kExpectedDocumentBytes);
    document.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
    // A member of a local object is not moved on return by itself, so without the move the text
    // would be copied.
    return std::move(text.text);
}

// Makes the same corrections as the longer form, but the notes about them are lost.
std::optional<ThePlayerData> PlayerDataXml::Read(std::string_view xml, std::string& error) {
    std::vector<std::string> notes;
    return Read(xml, error, notes);
}

std::optional<ThePlayerData> PlayerDataXml::Read(std::string_view xml, std::string& error,
                                                 std::vector<std::string>& notes) {
    pugi::xml_document document;
    // load_buffer parses a copy, so the caller's text stays unchanged. The encoding is fixed to
    // UTF-8 rather than detected.
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        error = std::string("XML error at byte ") + std::to_string(parsed.offset) + ": " + parsed.description();
        return std::nullopt;
    }
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), kRoot) != 0) {
        error = std::string("root element is \"") + root.name() + "\", not " + kRoot;
        return std::nullopt;
    }

    using P = ThePlayerData;
    using E = TheEnumManager;
    ThePlayerData record;
    // Held back until all elements are read, so the setters run last even if the file lists these
    // two before the fields.
    std::optional<std::int32_t> highScore;
    std::optional<std::int32_t> currentLevel;
    // The handlers capture the local variables by reference, so the table must not outlive this
    // call. If an element occurs twice, the later one replaces the earlier, for a list the whole
    // list. A new field needs a handler here and a matching line in Write, under the same name.
    const std::unordered_map<std::string_view, std::function<void(const pugi::xml_node&)>> apply = {
        {"eGAME_MODE", [&](const pugi::xml_node& n) { record.eGAME_MODE = ReadEnum<E::GAME_MODE>(n); }},
        {"bFirstGame", [&](const pugi::xml_node& n) { record.bFirstGame = ReadBool(n); }},
        {"iCampaint_CurrentLevel", [&](const pugi::xml_node& n) { record.iCampaint_CurrentLevel = ReadInt(n); }},
        {"iNightmare_CurrentLevel", [&](const pugi::xml_node& n) { record.iNightmare_CurrentLevel = ReadInt(n); }},
        {"iCampaint_HighScore", [&](const pugi::xml_node& n) { record.iCampaint_HighScore = ReadInt(n); }},
        {"iNightmare_HighScore", [&](const pugi::xml_node& n) { record.iNightmare_HighScore = ReadInt(n); }},
        {"iCoin", [&](const pugi::xml_node& n) { record.iCoin = ReadInt(n); }},
        {"LIST_WEAPON_ACTIVED",
         [&](const pugi::xml_node& n) {
             record.LIST_WEAPON_ACTIVED =
                 ReadOwnershipList(n, "WeaponActived", "_weapon", &P::WeaponActived::_weapon, notes);
         }},
        {"LIST_SHIELD_ACTIVED",
         [&](const pugi::xml_node& n) {
             record.LIST_SHIELD_ACTIVED =
                 ReadOwnershipList(n, "ShieldActived", "_shield", &P::ShieldActived::_shield, notes);
         }},
        {"LIST_HAT_ACTIVED",
         [&](const pugi::xml_node& n) {
             record.LIST_HAT_ACTIVED = ReadOwnershipList(n, "HatActived", "_hat", &P::HatActived::_hat, notes);
         }},
        {"LIST_ARMOR_ACTIVED",
         [&](const pugi::xml_node& n) {
             record.LIST_ARMOR_ACTIVED =
                 ReadOwnershipList(n, "ArmorActived", "_armor", &P::ArmorActived::_armor, notes);
         }},
        {"WEAPON_IN_USE", [&](const pugi::xml_node& n) { record.WEAPON_IN_USE = ReadEnum<E::WEAPON>(n); }},
        {"SHIELD_IN_USE", [&](const pugi::xml_node& n) { record.SHIELD_IN_USE = ReadEnum<E::SHIELD>(n); }},
        {"HAT_N_USE", [&](const pugi::xml_node& n) { record.HAT_N_USE = ReadEnum<E::HAT>(n); }},
        {"CURRENT_ARMOR", [&](const pugi::xml_node& n) { record.CURRENT_ARMOR = ReadEnum<E::ARMOR>(n); }},
        {"LIST_SUPPORT",
         [&](const pugi::xml_node& n) {
             // A bad item name or count throws inside ReadList, so it costs one support entry and
             // not the record.
             record.LIST_SUPPORT = ReadList<P::Support>(
                 n, "Support",
                 [](P::Support& entry, const pugi::xml_node& f) {
                     if (std::strcmp(f.name(), "_support") == 0) entry._support = ReadEnum<E::SUPPORT>(f);
                     if (std::strcmp(f.name(), "iValue") == 0) entry.iValue = ReadInt(f);
                 },
                 notes);
         }},
        {"iCurrentDay", [&](const pugi::xml_node& n) { record.iCurrentDay = ReadInt(n); }},
        {"iCheckInDay", [&](const pugi::xml_node& n) { record.iCheckInDay = ReadInt(n); }},
        {"iCheckInMonth", [&](const pugi::xml_node& n) { record.iCheckInMonth = ReadInt(n); }},
        {"iCheckInYear", [&](const pugi::xml_node& n) { record.iCheckInYear = ReadInt(n); }},
        {"HIGH_SCORE", [&](const pugi::xml_node& n) { highScore = ReadInt(n); }},
        {"CURRENT_LEVEL", [&](const pugi::xml_node& n) { currentLevel = ReadInt(n); }},
    };
    try {
        for (const pugi::xml_node& child : root.children()) {
            if (child.type() != pugi::node_element) continue;
            const auto found = apply.find(child.name());
            // A name without a handler is passed over, so a file with extra elements still loads.
            if (found != apply.end()) found->second(child);
        }
    } catch (const ValueError& failure) {
        // The partly filled record is dropped, so the caller never sees a mix of file values and
        // defaults after an error.
        error = failure.message;
        return std::nullopt;
    }
    // The derived values carry what the fields already say, so these normally change nothing.
    if (highScore) record.HIGH_SCORE(*highScore);
    if (currentLevel) record.CURRENT_LEVEL(*currentLevel);
    // Runs after the setters so that whatever they store in these fields is bounded too. The day
    // and check-in values are not clamped and stay as read.
    ClampToPlayableValues(record, notes);
    return record;
}

}  // namespace game
