#pragma once
// The game's one publish/subscribe hub. Every event is a class-wide list of handlers; a post runs every handler
// at once on the poster's stack. Behaviours subscribe in OnEnable and unsubscribe the same handler in OnDisable:
//
//   TheEventManager::OnPlayerShot.Subscribe({this, &Character::HandleOnPlayerShot});
//   TheEventManager::OnPlayerShot.Unsubscribe({this, &Character::HandleOnPlayerShot});
//
// Main thread only; no locks are taken.

#include "foundation/EventList.hpp"
#include "foundation/TheEnumManager.hpp"

namespace game {

class CharacterBase;
class Arrow;
class Fireball;

class TheEventManager {
  public:
    // The six handler types.
    using GameEvent = Delegate<>;
    using CharacterEvent = Delegate<CharacterBase&>;
    using CharacterHitEvent = Delegate<CharacterBase&, Arrow&>;
    using ArrowEvent = Delegate<Arrow&>;
    using FireballEvent = Delegate<Fireball&>;
    using SupportEvent = Delegate<TheEnumManager::SUPPORT>;

    // The events, in their declared order.
    static inline EventList<> OnPlayerShot;
    static inline EventList<> OnStartLevel;
    static inline EventList<> OnGameWin;
    static inline EventList<> OnGameOver;
    static inline EventList<> OnShowPopup;
    static inline EventList<> OnHidePopup;
    static inline EventList<> OnSoundOnOff;
    static inline EventList<> OnMusicOnOff;
    static inline EventList<> OnUpdateInfo;
    static inline EventList<> OnHighScore;
    static inline EventList<> OnChangeOutfit;
    static inline EventList<> OnHeadshot;
    static inline EventList<> OnUpdatePlayerHealth;
    static inline EventList<> OnX2Coin;
    static inline EventList<> OnLoadLevelDone;
    static inline EventList<> OnGetWeaponFromAds;
    static inline EventList<CharacterBase&> OnCharacterDie;
    static inline EventList<CharacterBase&> OnCharacterBorn;
    static inline EventList<CharacterBase&, Arrow&> OnWeaponHitHat;
    static inline EventList<CharacterBase&, Arrow&> OnWeaponHitShield;
    static inline EventList<CharacterBase&, Arrow&> OnWeaponHitHeadshot;
    static inline EventList<CharacterBase&, Arrow&> OnWeaponHitBody;
    static inline EventList<Arrow&> OnNewArrow;
    static inline EventList<Arrow&> OnDestroyArrow;
    static inline EventList<Fireball&> OnFireballExplosion;
    static inline EventList<TheEnumManager::SUPPORT> OnActivedSupport;

    static void PostGameEvent_OnPLayerShot() { OnPlayerShot.Post(); }
    static void PostGameEvent_OnStartLevel() { OnStartLevel.Post(); }
    static void PostGameEvent_OnGameWin() { OnGameWin.Post(); }
    static void PostGameEvent_OnGameOver() { OnGameOver.Post(); }
    static void PostGameEvent_OnShowPopup() { OnShowPopup.Post(); }
    static void PostGameEvent_OnHidePopup() { OnHidePopup.Post(); }
    static void PostGameEvent_OnSoundOnOff() { OnSoundOnOff.Post(); }
    static void PostGameEvent_OnMusicOnOff() { OnMusicOnOff.Post(); }
    static void PostGameEvent_OnUpdateInfo() { OnUpdateInfo.Post(); }
    static void PostGameEvent_OnHighScore() { OnHighScore.Post(); }
    static void PostGameEvent_OnChangeOutfit() { OnChangeOutfit.Post(); }
    static void PostGameEvent_OnHeadshot() { OnHeadshot.Post(); }
    static void PostGameEvent_OnUpdatePlayerHealth() { OnUpdatePlayerHealth.Post(); }
    static void PostGameEvent_OnX2Coin() { OnX2Coin.Post(); }
    static void PostGameEvent_OnLoadLevelDone() { OnLoadLevelDone.Post(); }
    static void PostGameEvent_OnGetWeaponFromAds() { OnGetWeaponFromAds.Post(); }
    static void PostEnemy_OnCharacterDie(CharacterBase& _character) { OnCharacterDie.Post(_character); }
    static void PostEnemy_OnCharacterBorn(CharacterBase& _character) { OnCharacterBorn.Post(_character); }
    static void PostEnemy_OnWeaponHitHat(CharacterBase& _character, Arrow& _arrow) {
        OnWeaponHitHat.Post(_character, _arrow);
    }
    static void PostEnemy_OnWeaponHitShield(CharacterBase& _character, Arrow& _arrow) {
        OnWeaponHitShield.Post(_character, _arrow);
    }
    static void PostEnemy_OnWeaponHitHeadshot(CharacterBase& _character, Arrow& _arrow) {
        OnWeaponHitHeadshot.Post(_character, _arrow);
    }
    static void PostEnemy_OnWeaponHitBody(CharacterBase& _character, Arrow& _arrow) {
        OnWeaponHitBody.Post(_character, _arrow);
    }
    static void PostEvent_OnNewArrow(Arrow& _arrow) { OnNewArrow.Post(_arrow); }
    static void PostEvent_OnDestroyArrow(Arrow& _arrow) { OnDestroyArrow.Post(_arrow); }
    static void PostEvent_FireballExplosion(Fireball& _arrow) { OnFireballExplosion.Post(_arrow); }
    /// Also logs "POST SUPPORT: <name>" after the handlers have run, whether or not anyone listens.
    static void PostSupportEvent_OnActivedSupport(TheEnumManager::SUPPORT _support);

    /// Drops every handler of every event (a test starting from a clean bus).
    static void UnsubscribeAll();
};

}  // namespace game
