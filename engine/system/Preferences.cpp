#include "engine/system/Preferences.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <variant>

#include "engine/core/Log.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/FileUtil.hpp"

namespace engine {
namespace {

using Value = std::variant<int, std::string>;

struct Store {
    std::optional<std::filesystem::path> file;
    std::map<std::string, Value, std::less<>> values;
    bool recovered = false;  // the file could not be read and was kept aside
};

Store& TheStore() {
    static Store store;
    return store;
}

void LoadFrom(const std::filesystem::path& file) {
    Store& s = TheStore();
    s.values.clear();
    s.recovered = false;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;

    std::string problem;
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot be opened");
        const nlohmann::json doc = nlohmann::json::parse(in);
        if (!doc.is_object()) throw std::runtime_error("is not a JSON object");
        for (const auto& [key, value] : doc.items()) {
            if (value.is_number_integer()) {
                s.values[key] = value.get<int>();
            } else if (value.is_string()) {
                s.values[key] = value.get<std::string>();
            } else {
                throw std::runtime_error("key '" + key + "' is neither an integer nor a string");
            }
        }
        return;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    s.values.clear();
    s.recovered = true;
    std::filesystem::path aside = file;
    aside += ".unreadable";
    std::filesystem::rename(file, aside, ec);
    Log("Preferences: " + file.string() + " " + problem + "; kept as " + aside.string() + ", starting empty");
}

}  // namespace

void Preferences::Open(const std::filesystem::path& file) {
    TheStore().file = file;
    LoadFrom(file);
}

void Preferences::EnsureOpen() {
    if (!TheStore().file) Open(Application::dataPath() / "prefs.json");
}

void Preferences::Close() {
    TheStore().file.reset();
    TheStore().values.clear();
    TheStore().recovered = false;
}

bool Preferences::recoveredFromUnreadableFile() {
    EnsureOpen();
    return TheStore().recovered;
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    EnsureOpen();
    const auto& v = TheStore().values;
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    const int* i = std::get_if<int>(&it->second);
    return i ? *i : defaultValue;
}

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

bool Preferences::HasKey(std::string_view key) {
    EnsureOpen();
    return TheStore().values.find(key) != TheStore().values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    EnsureOpen();
    auto& v = TheStore().values;
    if (auto it = v.find(key); it != v.end()) v.erase(it);
}

void Preferences::DeleteAll() {
    EnsureOpen();
    TheStore().values.clear();
}

bool Preferences::Save() {
    EnsureOpen();
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& entry : TheStore().values) {
        std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    }
    std::string error;
    if (!WriteFileAtomically(*TheStore().file, doc.dump(2) + "\n", error)) {
        Log("Preferences: could not save " + TheStore().file->string() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace engine
