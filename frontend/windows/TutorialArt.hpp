#pragma once
// The drawn pieces of the tutorial's picture, in the outlined two-tone look of the battle's characters: the warrior
// with his spear raised, an enemy soldier on a floating rock, the little battlefield behind them, the preview dots
// and the pressing finger. Each is made once and shared.
//
// Figures are drawn in figure units (a warrior stands about 2.5 tall) with the origin on the ground between the
// feet; the finger has its origin at the fingertip. Place them with `Place`, which keeps that origin where asked.

#include <memory>

#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class TutorialArt {
  public:
    /// Where the warrior's raised hand holds the spear, in figure units.
    static constexpr engine::Vector2 kWarriorHand{-0.3f, 2.56f};
    /// The middle of the enemy's chest, in figure units: where a good throw strikes.
    static constexpr engine::Vector2 kEnemyChest{0.0f, 1.3f};

    /// The warrior facing right, his throwing hand raised over his head (the spear is drawn apart).
    static std::shared_ptr<const engine::Sprite> Warrior();
    /// An enemy soldier facing left with his spear levelled.
    static std::shared_ptr<const engine::Sprite> Enemy();
    /// The floating rock an enemy stands on; its origin is the middle of its grassy top.
    static std::shared_ptr<const engine::Sprite> Platform();
    /// Clouds, hills and ground for a picture of `size` canvas units centred on the origin (the sky is the
    /// picture's own colour), the grass's top edge at `groundY`.
    static std::shared_ptr<const engine::Sprite> Scenery(engine::Vector2 size, float groundY);
    /// One dot of the aiming preview: white with an ink ring.
    static std::shared_ptr<const engine::Sprite> Dot();
    /// A pressing finger with a ring around its tip.
    static std::shared_ptr<const engine::Sprite> Finger();

    /// An image of `sprite` under `parent` at `scale` canvas units per sprite unit, sized to the art, so that the
    /// sprite's origin sits at `at` in the parent.
    static engine::Image& Place(engine::GameObject& parent, const char* name,
                                const std::shared_ptr<const engine::Sprite>& sprite, engine::Vector2 at, float scale);
};

}  // namespace game
