#pragma once
// The game's rigs by name, read from content/characters/<name>.json on first use and kept until ClearCache.
// A rig that fails to load is logged once, error by error, and then reads as missing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rig/CharacterRig.hpp"

namespace game {

class CharacterRigLibrary {
  public:
    /// "character_player" reads characters/character_player.json; null when it is missing or broken.
    static std::shared_ptr<const CharacterRig> Find(std::string_view name);
    /// The base names of every rig file in the folder, sorted.
    static std::vector<std::string> Names();
    /// Forgets every loaded rig and failure; built figures keep the rigs they hold.
    static void ClearCache();
};

}  // namespace game
