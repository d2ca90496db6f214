#pragma once
// Whole-file reads, crash-safe writes, and the numbered copies a damaged file is kept as.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes `bytes` to a temporary file of its own beside `path` (a fresh name, created exclusively and never
/// through a symbolic link), flushes it to disk and renames it over `path`, so a crash leaves either the old file
/// or the new one, never a torn one, and two writers never share a temporary file. An existing file keeps its
/// permission bits; a new one gets 0666 less the umask. When `path` is a symbolic link the write goes to the
/// file it points to and the link stays; a link that leads nowhere (dangling, a loop) is refused. On failure
/// returns false and says why in `error`; the old file is untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

/// The name prefix of WriteFileAtomically's temporary files for `path` ("<name>.tmp-").
std::string TemporaryFilePrefix(const std::filesystem::path& path);

/// Removes the temporary files a killed writer left beside `path` (and the fixed-name "<name>.tmp" of older
/// builds). Only plain files and links are removed, never a folder. Returns how many went. Call it only while
/// no other writer of `path` can be running.
int RemoveLeftoverTemporaryFiles(const std::filesystem::path& path);

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
/// The whole file, or nothing with the reason in `error` when it cannot be read or is larger than `maxBytes`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& error);

/// What lies at `path`, without following a final symbolic link: nothing, something, or an error that keeps it
/// from being examined (a permission problem, an I/O error).
enum class PathState { Missing, Present, Unexaminable };
PathState ExaminePath(const std::filesystem::path& path, std::string& error);

/// Numbered copies kept beside a file: "<file><tag>-1", "<file><tag>-2", ... A new copy always takes a number
/// above every existing one, so no copy is ever overwritten; only the newest `keepNewest` plain files of the
/// series are kept (folders and other oddities in the series are left alone and only skipped over).
class NumberedCopies {
  public:
    NumberedCopies(std::filesystem::path file, std::string tag, int keepNewest = 5);

    /// Renames the file to the next number. The path it now has, or nothing with the reason in `error`.
    std::optional<std::filesystem::path> MoveAside(std::string& error) const;
    /// Writes `bytes` as the next number (the file itself is left alone). Nothing is written when the newest copy
    /// already holds exactly these bytes; its path is returned then.
    std::optional<std::filesystem::path> StoreCopy(std::string_view bytes, std::string& error) const;
    /// The numbers in use, lowest first.
    std::vector<int> Numbers() const;
    std::filesystem::path PathOf(int number) const;

  private:
    void Prune() const;

    std::filesystem::path file_;
    std::string tag_;
    int keepNewest_;
};

}  // namespace engine
