#pragma once
// What the popups need from the two scene controllers, which are built on top of the front end. Each controller
// registers itself in its link's Instance when it is created and clears it when it is destroyed; an empty
// Instance means that scene is not running, and the popups then skip the call.

namespace game {

/// The battle controller as the popups reach it.
class BattleLink {
  public:
    static inline BattleLink* Instance = nullptr;

    virtual ~BattleLink() = default;
    /// Revives the player after the revive message was confirmed.
    virtual void ContinueGame() = 0;
    /// The invincible-shield video was watched: the raise-shield ability is available in this battle
    /// (the controller's isWatchAD becomes true).
    virtual void GrantWatchAD() = 0;
    /// Rewrites the level and score labels in the current language.
    virtual void changeLanguage() = 0;
};

/// The main menu controller as the popups reach it.
class MenuLink {
  public:
    static inline MenuLink* Instance = nullptr;

    virtual ~MenuLink() = default;
    /// The afford-hint check, run after free coins were granted.
    virtual void testCoin() = 0;
    /// Rewrites the level and best-score labels in the stored language (and the battle's texts when one runs).
    virtual void initLanguage() = 0;
};

}  // namespace game
