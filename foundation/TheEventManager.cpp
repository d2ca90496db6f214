/*
 * Holds the two hub operations that do more than forward a post: announcing a used support and
 * emptying the handler lists.
 */
#include "foundation/TheEventManager.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "foundation/EnumNames.hpp"

namespace game {

void TheEventManager::PostSupportEvent_OnActivedSupport(TheEnumManager::SUPPORT _support) {
    // Post returns only after the handlers have run, so their own log lines precede this one.
    OnActivedSupport.Post(_support);
    engine::Log("POST SUPPORT: " + std::string(ToName(_support)));
}

// The lists are static, so handlers outlive a scene unless removed. Each event is cleared by name:
// a new event needs its own line here.
void TheEventManager::UnsubscribeAll() {
    OnPlayerShot.Clear();
    OnStartLevel.Clear();
    OnGameWin.Clear();
    OnGameOver.Clear();
    OnShowPopup.Clear();
    OnHidePopup.Clear();
    OnSoundOnOff.Clear();
    OnMusicOnOff.Clear();
    OnUpdateInfo.Clear();
    OnHighScore.Clear();
    OnChangeOutfit.Clear();
    OnHeadshot.Clear();
    OnUpdatePlayerHealth.Clear();
    OnX2Coin.Clear();
    OnLoadLevelDone.Clear();
    OnGetWeaponFromAds.Clear();
    OnCharacterDie.Clear();
    OnCharacterBorn.Clear();
    OnWeaponHitHat.Clear();
    OnWeaponHitShield.Clear();
    OnWeaponHitHeadshot.Clear();
    OnWeaponHitBody.Clear();
    OnNewArrow.Clear();
    OnDestroyArrow.Clear();
    OnFireballExplosion.Clear();
    OnActivedSupport.Clear();
}

}  // namespace game
