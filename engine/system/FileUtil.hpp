#pragma once
// Whole-file reads and crash-safe writes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over `path`, so a crash
/// leaves either the old file or the new one, never a torn one. On failure returns false and says why in
/// `error`; the old file is untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
