#pragma once
// The status of the running battle. The battle controller owns one per battle.

#include <cstdint>

namespace game {

class GameManager {
  public:
    enum class GAME_STATUS : std::int32_t { loading = 0, playing = 1, gameover = 2, victory = 3 };

    GAME_STATUS CURRENT_GAME_STATUS = GAME_STATUS::loading;

    /// Stores the status as given; the old value is not checked, so setting the current one again is fine.
    void SetStatus(GAME_STATUS _gamestatus) { CURRENT_GAME_STATUS = _gamestatus; }
    bool IsCurrent(GAME_STATUS _gamestatus) const { return CURRENT_GAME_STATUS == _gamestatus; }
};

}  // namespace game
