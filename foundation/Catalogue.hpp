#pragma once
// Everything the catalogue file authors: the item and character records and the application information.
// Loaded once by CatalogueLoader and shared, read-only, by whoever holds it.

#include <string>
#include <vector>

#include "foundation/ArmorData.hpp"
#include "foundation/CharacterData.hpp"
#include "foundation/HatData.hpp"
#include "foundation/InfoGame.hpp"
#include "foundation/ShieldData.hpp"
#include "foundation/SupportData.hpp"
#include "foundation/WeaponData.hpp"

namespace game {

struct Catalogue {
    std::vector<WeaponData> weapons;
    std::vector<HatData> hats;
    std::vector<ShieldData> shields;
    std::vector<ArmorData> armors;
    std::vector<SupportData> supports;
    std::vector<CharacterData> characters;
    InfoGame gameInfo;
    /// Sprite names of the start logo in English and Chinese.
    std::string logoEn;
    std::string logoCn;
};

}  // namespace game
