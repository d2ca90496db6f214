#pragma once
// A fresh folder for one fuzz input, on a memory file system when there is one (a save flushes to disk, and
// thousands of flushes a second would otherwise be the whole cost). Removed again with everything in it.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzing {

class FuzzFolder {
  public:
    FuzzFolder() {
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "spearstand-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~FuzzFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace fuzzing
