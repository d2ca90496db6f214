#pragma once
// One support item of the catalogue (volley, freeze, heal, shield).

#include <string>

#include "foundation/TheEnumManager.hpp"

namespace game {

class SupportData {
  public:
    TheEnumManager::SUPPORT eSupport = TheEnumManager::SUPPORT::supper_arrow;
    /// Sprite name of the shop icon.
    std::string sprIcon;
    /// Count given to a player record that has no entry for this support yet.
    int iDefaultValue = 2;
    /// Seconds the effect lasts; also the battle button's cooldown after use.
    float fProccessTime = 0.0f;
    /// Coins for one more unit.
    int iPrice = 0;

    /// Units the player holds; 0 when the record has no entry (or no record is loaded).
    int GetCurrentValue() const;
    /// Stores the count in the player record (creating the entry) and saves.
    void SetValue(int _value) const;
};

}  // namespace game
