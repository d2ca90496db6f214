#pragma once
// What the popups need from the two scene controllers, which are built on top of the front end. Each controller
// registers itself in its link's Instance when it is created and clears it when it is destroyed; an empty
// Instance means that scene is not running, and the popups then skip the call. The other way round, the battle
// reaches the popup manager through PopupLink and a button's disabled look through DisabledLook, so the battle
// never includes the front end.

#include <cstdint>
#include <functional>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

/// The popup panels; the value is also the index of the popup's record in the popup manager's list.
enum class PopupKind : std::int32_t {
    setting = 0,
    pause = 1,
    note = 2,
    about_us = 3,
    shop = 4,
    victory = 5,
    gameover = 6,
    rate = 7,
    video_reward = 8,
    loading = 9,
    reward = 10,
    check_in = 11,
    tutorial = 12,
    ad = 13,
};

/// The popup manager as the battle reaches it; the manager registers itself while it is the single instance.
class PopupLink {
  public:
    static inline PopupLink* Instance = nullptr;

    virtual ~PopupLink() = default;
    /// Shows the panel now.
    virtual void ShowPopup(PopupKind _popup) = 0;
    /// Shows the panel after `_timedelay` seconds of game time.
    virtual void ShowPopup(PopupKind _popup, float _timedelay) = 0;
    /// Hides the panel now.
    virtual void HidePopup(PopupKind _popup) = 0;
    /// True when that popup's panel is shown.
    virtual bool isShowing(PopupKind _poup) const = 0;
    /// True when any popup other than the loading overlay is shown.
    virtual bool isShowing() const = 0;
    /// Fits the scene camera's viewport to 16:9 in the current screen, with black bars around it.
    virtual void SetCameraForPopupCanvas(engine::Camera& _cam) = 0;
};

/// A button's greyed look while it cannot be used; found on the button's object with GetComponent.
class DisabledLook {
  public:
    virtual ~DisabledLook() = default;
    virtual void updateDisableState(bool isDisable) = 0;
};

/// The front end's press-and-hold button (buttonExtension), which the battle puts on its raise-shield button:
/// `press` runs once as soon as a press has lasted a frame of game time, `release` on every release, and the
/// returned look is the button's disabled switch (it starts enabled). The boot sets AddHoldButton before any
/// scene is built; while it is empty the battle's button takes no input.
struct HoldButtonLink {
    using Builder = DisabledLook* (*)(engine::GameObject& button, std::function<void()> press,
                                      std::function<void()> release);
    static inline Builder AddHoldButton = nullptr;
};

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
    /// The running level's score; 0 without a level.
    virtual int PlayerScore() const { return 0; }
    /// The enemy bar's fill: 1 once every enemy of the level has come out.
    virtual float EnemyBarFill() const { return 0.0f; }
    /// True while an enemy of the level is still alive in the scene.
    virtual bool AnyEnemyInScene() const { return true; }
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
