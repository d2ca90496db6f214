#pragma once
// The builders of the fourteen popup panels, one per window, each under the popup canvas. Every builder makes
// the panel with its art, its texts bound to the current language and its window behaviour with the fields set,
// and returns the panel; the popup manager's builder puts them in POP_UP order.

#include "frontend/TheUiManager.hpp"

namespace engine {
class GameObject;
}

namespace game {

struct PopupWindows {
    static engine::GameObject& BuildSetting(engine::GameObject& canvas);
    /// `freeCoin`: the coins one free-coin video grants.
    static engine::GameObject& BuildNote(engine::GameObject& canvas, int freeCoin);
    static engine::GameObject& BuildAboutUs(engine::GameObject& canvas);
    static engine::GameObject& BuildRate(engine::GameObject& canvas);
    static engine::GameObject& BuildVideoReward(engine::GameObject& canvas);
    /// `fadeSpeed`: the overlay's fSpeed.
    static engine::GameObject& BuildLoading(engine::GameObject& canvas, float fadeSpeed);
    static engine::GameObject& BuildTutorial(engine::GameObject& canvas);
    /// The battle's offer of the invincible shield for a rewarded video (popup `ad`).
    static engine::GameObject& BuildShieldOffer(engine::GameObject& canvas);
    /// The coin shop opened by the coin board: the coins and the free-coin row (`freeCoin` coins a video).
    static engine::GameObject& BuildShop(engine::GameObject& canvas, int freeCoin);
    /// The victory window: level, score and best lines, the new-best badge, the gift coins that count up, the
    /// double-coin offer, and the next-level and menu buttons.
    static engine::GameObject& BuildVictory(engine::GameObject& canvas);
    /// The game-over window: the revive offer, replay and menu.
    static engine::GameObject& BuildGameover(engine::GameObject& canvas);
    /// The pause window: resume, and tiles for the menu, a replay, the settings and the tutorial.
    static engine::GameObject& BuildPause(engine::GameObject& canvas);
    /// A titled stand-in board for a panel no code path opens (reward, check_in).
    static engine::GameObject& BuildPlaceholder(engine::GameObject& canvas, TheUiManager::POP_UP popup);
};

}  // namespace game
