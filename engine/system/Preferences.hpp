#pragma once
// Small persistent settings: int and string values by key, in a JSON file in the data directory.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
  public:
    /// Points the store at `file` and loads it. A missing file gives an empty store; an unreadable or corrupt
    /// one is moved aside to "<file>.unreadable" (with a log line) and the store starts empty.
    static void Open(const std::filesystem::path& file);
    /// Opens "prefs.json" in Application::dataPath() if nothing has been opened yet.
    static void EnsureOpen();
    /// True when the store started empty because its file could not be read (it was kept aside). Settings that
    /// only a fresh installation lacks cannot be told apart from lost ones then.
    static bool recoveredFromUnreadableFile();
    /// Forgets the in-memory values without touching the file (tests; a fresh Open follows).
    static void Close();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the store atomically (temporary file, flush, rename); false with a log line on failure.
    static bool Save();
};

}  // namespace engine
