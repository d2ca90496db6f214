/*
 * Reaches the player record inside the data manager; the pointer handed out is valid only while
 * that manager lives.
 */
#include "foundation/CurrentPlayer.hpp"

#include "persistence/TheDataManager.hpp"

namespace game {

ThePlayerData* CurrentPlayer::Record() {
    TheDataManager* data = TheDataManager::Instance;
    return data ? &data->THE_DATA_PLAYER : nullptr;
}

void CurrentPlayer::Save() {
    if (TheDataManager* data = TheDataManager::Instance) data->SaveDataPlayer();
}

}  // namespace game
