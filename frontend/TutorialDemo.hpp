#pragma once
// The tutorial's animated picture of a throw: a finger presses beside the warrior and drags, the row of dots
// grows with the drag as the aiming preview does, and on release the spear leaves the warrior's hand and flies
// along that curve into the enemy. It plays on real time, because the tutorial opens while the battle's clock is
// stopped, and starts over each time the window opens.

#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class TutorialDemo : public engine::Behaviour {
  public:
    /// One loop of the picture, seconds.
    static constexpr float kLoopSeconds = 4.0f;
    static constexpr float kPressSeconds = 0.35f;
    static constexpr float kDragSeconds = 1.4f;

    // Set with the scene: elements of the picture, positions in the picture's own space.
    engine::RectTransform* touch = nullptr;
    /// The stroke from the press to the finger.
    engine::RectTransform* trail = nullptr;
    engine::RectTransform* spear = nullptr;
    /// The spear in the warrior's hand, tilting with the aim until it is thrown (optional).
    engine::RectTransform* heldSpear = nullptr;
    engine::Image* enemy = nullptr;
    std::vector<engine::RectTransform*> dots;
    /// Where the spear leaves the warrior's hand.
    engine::Vector2 hand{-292.0f, 14.0f};
    /// Where the finger presses and where the drag ends.
    engine::Vector2 pressPoint{70.0f, -30.0f};
    engine::Vector2 dragEnd{-150.0f, -130.0f};
    /// Where the full drag's throw strikes the enemy; the spear stops there. Must lie ahead of the hand and
    /// below the line of the full drag's angle, or no throw at that angle could reach it.
    engine::Vector2 target{322.0f, -16.0f};

    /// Shown: the picture starts over.
    void OnEnable() override;
    void Update() override;

    /// Seconds into the current loop.
    float phaseSeconds() const { return phase_; }
    /// How far the drag has gone, 0 to 1, at `seconds` into a loop.
    static float DragShare(float seconds);
    /// The preview point `t` seconds along the throw of a drag of `share` (picture units).
    engine::Vector2 PathPoint(float share, float t) const;
    /// The throw of a drag of `share`, picture units per second: a longer drag throws harder and higher, and the
    /// full drag's throw passes through `target`.
    engine::Vector2 Velocity(float share) const;
    /// The throw's heading in degrees for a drag of `share`.
    static float AngleDegrees(float share);

  private:
    void Pose(float seconds);
    float phase_ = 0.0f;
};

}  // namespace game
