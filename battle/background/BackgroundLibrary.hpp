#pragma once
// Background templates for the battle scene: Resources::Load<engine::Prefab>("Bgs/bg_3") reads content/bgs/bg_3.json
// and gives a prefab whose instance is a root (named like the file, carrying BackgroundSky) with one child per
// layer, each a SpriteRenderer at its negative sorting order, drifting layers with BackgroundDrift. A missing
// file gives empty; a broken one is logged error by error and gives empty too.

#include <memory>
#include <string>

#include "battle/background/BackgroundData.hpp"
#include "engine/core/Prefab.hpp"

namespace game {

class BackgroundLibrary {
  public:
    /// Registers the "Bgs/" loader with engine::Resources (again after Resources::Reset).
    static void RegisterResources();

    /// Reads, validates and resolves the sprites of Folder()/<name>.json; null (with log lines) when it is
    /// missing or broken.
    static std::shared_ptr<engine::Prefab> Load(const std::string& name);

    /// The template of an already validated record; every layer's sprite is looked up by name when it is built.
    static engine::Prefab MakePrefab(std::string name, BackgroundData background);
};

}  // namespace game
