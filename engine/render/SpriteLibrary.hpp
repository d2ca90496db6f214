#pragma once
// Loads and holds the vector sprites of content/sprites/*.json. Every problem found is reported, each naming
// the file, the sprite and the field; a sprite with an error is left out, the others still load.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.hpp"

namespace engine {

struct SpriteLoadResult {
    std::vector<std::shared_ptr<const Sprite>> sprites;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

class SpriteLibrary {
  public:
    /// The library Sprite::Find uses. It loads Application::contentPath()/sprites the first time a sprite is
    /// looked up, logging every error once.
    static SpriteLibrary& Global();

    /// Parses one file's text; `fileLabel` is how errors name the file.
    static SpriteLoadResult Parse(std::string_view jsonText, const std::string& fileLabel);
    /// Reads and parses one file; errors name it relative to the content folder when it lies inside it. Each file
    /// is parsed once per run: asking again gives the same sprites (and errors) unless the file has changed.
    static SpriteLoadResult LoadFile(const std::filesystem::path& file);

    /// Loads every *.json of the folder in name order and adds its sprites. Names are unique across files; a
    /// repeated name is an error and the first definition stays. Returns every error found.
    std::vector<std::string> LoadFolder(const std::filesystem::path& folder);
    /// Adds one sprite; false when the name is taken.
    bool Add(std::shared_ptr<const Sprite> sprite);

    /// The sprite, or nullptr; the global library logs an unknown name once.
    std::shared_ptr<const Sprite> Find(std::string_view name);
    bool Contains(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }
    std::size_t size() const { return sprites_.size(); }
    /// Forgets every sprite; the global library reloads from content on the next Find.
    void Clear();

    /// Makes Resources::Load<Sprite>("Sprites/<name>") find this library's sprites (the global one).
    static void RegisterResources();

  private:
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
    std::map<std::string, std::string, std::less<>> origins_;  // sprite name → file label
    std::map<std::string, bool, std::less<>> reportedMissing_;
    bool loaded_ = false;
    bool isGlobal_ = false;
};

}  // namespace engine
