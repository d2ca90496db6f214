#pragma once
// Small persistent settings: int and string values by key, in a JSON file in the data directory.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
  public:
    /// Points the store at `file` and loads it. A missing file gives an empty store. A file that cannot be
    /// examined or read, or is not a JSON object, gives an empty store with recoveredFromUnreadableFile() true and
    /// a log line; a copy of its bytes is kept as "<file>.unreadable-N" (numbered, the newest five kept) and the
    /// file itself stays where it is until a Save replaces it, so a start that ends before that finds it again.
    /// A value that is neither a 32-bit integer nor a string is left out with a log line; the other keys load.
    /// Leftover temporary files of a killed save are removed unless another copy of the game holds the folder.
    static void Open(const std::filesystem::path& file);
    /// Opens "prefs.json" in Application::dataPath() if nothing has been opened yet.
    static void EnsureOpen();
    /// True when the store started empty because its file could not be read. Settings that only a fresh
    /// installation lacks cannot be told apart from lost ones then.
    static bool recoveredFromUnreadableFile();
    /// True when the file held a value for `key` that was left out (another type, an integer beyond 32 bits).
    static bool heldUnreadableValue(std::string_view key);
    /// Forgets the in-memory values without touching the file (tests; a fresh Open follows).
    static void Close();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    /// True when `key` holds an int (not a string).
    static bool HasInt(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// Deletes every value; what the store knew about its file's damage goes too.
    static void DeleteAll();
    /// Writes the store atomically (temporary file, flush, rename); false with a log line on failure. Writes
    /// nothing (false) while another copy of the game holds the data directory (Application::ClaimDataPath).
    static bool Save();
};

}  // namespace engine
