#pragma once
// The bot's one finger: pointer events queued for the coming frames, one frame each, and injected through the
// engine's input at screen positions as a person's touches would arrive. A press, one or more held moves and a
// release make a throw; a press and a release on two frames make a tap on a button.

#include <deque>

#include "engine/core/Math.hpp"
#include "engine/system/Input.hpp"

namespace engine {
class Button;
}

namespace autoplay {

class PointerHand {
  public:
    /// Nothing queued: the finger is free for the next gesture.
    bool idle() const { return queue_.empty(); }
    /// Injects the event due in this frame, if any; call once before every frame.
    void InjectDue();
    /// A drag from `pressWorld` to `releaseWorld` (world units, through the main camera): press, `heldFrames`
    /// (at least one) moves evenly along the way that end at the release point, release. Nothing when there is
    /// no main camera.
    void Drag(engine::Vector2 pressWorld, engine::Vector2 releaseWorld, int heldFrames = 1);
    /// A tap on the button's centre; nothing when the button is absent, hidden or has no rectangle.
    void Tap(const engine::Button* button);
    /// Forgets what is still queued (a new scene: the old buttons are gone).
    void Clear() { queue_.clear(); }

    /// Screen pixels of a world point through the main camera; false when there is none.
    static bool ToScreen(engine::Vector2 world, engine::Vector2& screen);

  private:
    struct Pending {
        engine::Input::EventType type;
        engine::Vector2 screen;
    };
    std::deque<Pending> queue_;
};

}  // namespace autoplay
