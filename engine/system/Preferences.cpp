/*
 * Holds int and string settings in one process-wide map, read whole from a JSON file and written
 * back whole by Save. Apart from Open and Close, the public calls go through EnsureOpen, so the
 * first access loads the default file when none was chosen. Setting and deleting change memory
 * only, and the disk sees nothing until Save. A file that cannot be used leaves the map empty and
 * raises a flag, while a single bad value is skipped and its key remembered, so callers can tell
 * lost settings from ones never written.
 */
#include "engine/system/Preferences.hpp"

#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <variant>

#include "engine/core/Log.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/FileUtil.hpp"

namespace engine {
namespace {

using Value = std::variant<int, std::string>;

// A settings file is a few hundred bytes; anything near this is not one.
constexpr std::size_t kMaxFileBytes = 1 << 20;

struct Store {
    // Doubles as the opened flag: while it is empty, EnsureOpen still has to load.
    std::optional<std::filesystem::path> file;
    std::map<std::string, Value, std::less<>> values;
    // Filled at load only. These keys are absent from values, so the next Save drops them from the
    // file; setting or deleting one later does not take it out of here.
    std::set<std::string, std::less<>> unreadableKeys;
    bool recovered = false;  // the file could not be read
};

Store& TheStore() {
    static Store store;
    return store;
}

// The unsigned test comes first because the library also answers is_number_integer for unsigned
// numbers. 3000000000 fits 64 bits but exceeds 2147483647, so it falls through to nullopt, as do
// booleans, null, fractions such as 1.5, arrays and objects.
std::optional<Value> ReadValue(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    }
    return std::nullopt;
}

// The value as quoted in a log line; a damaged file can hold any amount of text there.
std::string Shown(const nlohmann::json& value) {
    // Counts bytes of the dumped text, quotes included: a string of 100 plain letters dumps to 102
    // bytes and is logged as the first 40 plus "...".
    constexpr std::size_t kMaxShown = 40;
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
    return text;
}

// Common end of each whole-file failure in LoadFrom. `bytes` is null when nothing could be read,
// and then there is nothing to copy. A failed copy only changes the log line; the store still
// starts empty.
void Unreadable(const std::filesystem::path& file, const std::string& problem, const std::string* bytes) {
    Store& s = TheStore();
    s.values.clear();
    s.recovered = true;
    std::string kept = "left in place";
    if (bytes) {
        std::string error;
        const auto copy = NumberedCopies(file, ".unreadable").StoreCopy(*bytes, error);
        kept = copy ? "kept as " + copy->string() : "no copy could be kept (" + error + ")";
    }
    Log("Preferences: " + file.string() + " " + problem + "; " + kept + ", starting empty");
}

void LoadFrom(const std::filesystem::path& file) {
    Store& s = TheStore();
    // Everything from an earlier file goes first, so a second Open cannot mix two files.
    s.values.clear();
    s.unreadableKeys.clear();
    s.recovered = false;
    // Without the right to write, a temporary file may belong to a save the other copy is making.
    if (Application::mayWriteDataPath()) RemoveLeftoverTemporaryFiles(file);

    std::string error;
    switch (ExaminePath(file, error)) {
        // The normal first start: the store is empty but recovered stays false.
        case PathState::Missing:
            return;
        case PathState::Unexaminable:
            return Unreadable(file, "cannot be examined (" + error + ")", nullptr);
        case PathState::Present:
            break;
    }
    const std::optional<std::string> bytes = ReadWholeFile(file, kMaxFileBytes, error);
    if (!bytes) return Unreadable(file, "cannot be read (" + error + ")", nullptr);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(*bytes);
    } catch (const std::exception& e) {
        // The parser throws on malformed text, and an empty file counts as malformed.
        return Unreadable(file, e.what(), &*bytes);
    }
    // Valid JSON such as [] or 5 parses but has no keys to read.
    if (!doc.is_object()) return Unreadable(file, "is not a JSON object", &*bytes);
    for (const auto& [key, value] : doc.items()) {
        if (std::optional<Value> read = ReadValue(value)) {
            s.values[key] = std::move(*read);
        } else {
            s.unreadableKeys.insert(key);
            Log("Preferences: " + file.string() + ": key '" + key + "' holds " + Shown(value) +
                ", neither a 32-bit integer nor a string; left out");
        }
    }
}

// A string set in code may hold bytes that are not UTF-8; they are written replaced rather than thrown over.
std::string Text(const nlohmann::json& doc) {
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

// The path stays set even when loading fails, so a later Save replaces the damaged file.
void Preferences::Open(const std::filesystem::path& file) {
    TheStore().file = file;
    LoadFrom(file);
}

void Preferences::EnsureOpen() {
    if (!TheStore().file) Open(Application::dataPath() / "prefs.json");
}

// Unsaved changes are lost. With the path gone, the next access through EnsureOpen loads the
// default file, not the one just closed.
void Preferences::Close() {
    TheStore().file.reset();
    TheStore().values.clear();
    TheStore().unreadableKeys.clear();
    TheStore().recovered = false;
}

bool Preferences::recoveredFromUnreadableFile() {
    EnsureOpen();
    return TheStore().recovered;
}

bool Preferences::heldUnreadableValue(std::string_view key) {
    EnsureOpen();
    return TheStore().unreadableKeys.contains(key);
}

// Nothing is converted: a key holding the string "5" gives defaultValue, just as a missing key
// does.
int Preferences::GetInt(std::string_view key, int defaultValue) {
    EnsureOpen();
    const auto& v = TheStore().values;
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    const int* i = std::get_if<int>(&it->second);
    return i ? *i : defaultValue;
}

// Also replaces a string held under the same key, since a key has one value of either type.
void Preferences::SetInt(std::string_view key, int value) {
    EnsureOpen();
    TheStore().values[std::string(key)] = value;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    EnsureOpen();
    const auto& v = TheStore().values;
    auto it = v.find(key);
    if (it == v.end()) return std::string(defaultValue);
    const std::string* s = std::get_if<std::string>(&it->second);
    return s ? *s : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    EnsureOpen();
    TheStore().values[std::string(key)] = std::string(value);
}

// True for either type; a key whose value was left out at load counts as absent.
bool Preferences::HasKey(std::string_view key) {
    EnsureOpen();
    return TheStore().values.find(key) != TheStore().values.end();
}

bool Preferences::HasInt(std::string_view key) {
    EnsureOpen();
    const auto& v = TheStore().values;
    auto it = v.find(key);
    return it != v.end() && std::holds_alternative<int>(it->second);
}

void Preferences::DeleteKey(std::string_view key) {
    EnsureOpen();
    auto& v = TheStore().values;
    if (auto it = v.find(key); it != v.end()) v.erase(it);
}

// The path is kept, so a Save after this writes an empty object to the same file.
void Preferences::DeleteAll() {
    EnsureOpen();
    TheStore().values.clear();
    TheStore().unreadableKeys.clear();
    TheStore().recovered = false;
}

bool Preferences::Save() {
    EnsureOpen();
    if (!Application::mayWriteDataPath()) return false;  // the claim has said why, once
    // Starts as an object because a default json value is null: an empty store would be written as
    // "null", which LoadFrom refuses.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& entry : TheStore().values) {
        // Each value is written with its own type, 5 as a number and "5" as a string, so loading
        // restores the same alternative.
        std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    }
    std::string error;
    if (!WriteFileAtomically(*TheStore().file, Text(doc), error)) {
        Log("Preferences: could not save " + TheStore().file->string() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace engine
