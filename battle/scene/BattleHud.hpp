#pragma once
// The battle's heads-up display, in canvas units of the 1920 x 1080 reference canvas, drawn under the popups:
// the hit-point, shield and hat bars at the top left, the level label and the enemy bar at the top centre, the
// score label and the pause button at the top right, the raise-shield button "shieldAll" at the bottom left (clear of
// the enemies coming in from the right) and the headshot label in the middle (hidden until a headshot). The look
// follows the popups': outlined white type, two-tone faces with a dark rim. No decorative part takes presses, so a
// press anywhere else reaches the play area. Also the drifting high clouds of the battlefield (Cloud) and the turning
// rays behind the headshot label (Roration). The support bar "Button" at the bottom carries the four support
// buttons with their TheSupportManager, and the level-6 hint at the volley button (its child 2, hidden).

namespace engine {
class GameObject;
}

namespace game {

class MainCode_Gameplay;

class BattleHud {
  public:
    /// Below the popup canvas (100) and above the world.
    static constexpr int kCanvasSortingOrder = 10;
    /// Seconds of real time the headshot label stays up.
    static constexpr float kHeadshotSeconds = 1.2f;

    /// Builds the canvas "HudCanvas" and sets the controller's display fields (labels, bars, buttons, the
    /// headshot label); the raise-shield button's press and release go to holdShieldAll and releaseShidleAll.
    static engine::GameObject& Build(MainCode_Gameplay& controller);
    /// A few clouds high over the battlefield, behind the hills.
    static void BuildClouds();
};

}  // namespace game
