#pragma once
// The world behind the menu's canvas: sky, hills, the meadow the warrior stands on, drifting clouds, and the
// character preview (the real player figure, dressed and throwing). World units; the canvas draws on top, so
// the menu leaves the left part of the screen free for the preview.

#include "engine/core/Math.hpp"

namespace game {

class CharacterInMenu;

struct MenuStage {
    /// Where the preview stands (its root) and how much larger than in battle it is drawn.
    static constexpr engine::Vector3 kPreviewPosition{-8.3f, -0.72f, 0.0f};
    static constexpr float kPreviewScale = 1.75f;

    /// Builds the scenery and the preview; returns the preview.
    static CharacterInMenu* Build();
};

}  // namespace game
