#pragma once
// Where the balance rules read the player's level and mode. The player record sits above the rules, so its owner,
// the data manager, registers itself here when it wakes and clears the registration when it goes; with no one
// registered the rules see level 1 of the campaign.

#include "foundation/TheEnumManager.hpp"

namespace game {

class CurrentProgress {
  public:
    static inline CurrentProgress* Instance = nullptr;

    virtual ~CurrentProgress() = default;
    /// The level the current mode has reached (1 on a new record).
    virtual int CURRENT_LEVEL() const = 0;
    virtual TheEnumManager::GAME_MODE CURRENT_MODE() const = 0;
};

}  // namespace game
