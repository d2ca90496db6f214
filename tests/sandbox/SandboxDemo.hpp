#pragma once
// A short scripted session for screenshots: it plays through the pointer, exactly as a player would (taps and
// drags injected into engine::Input), so what it shows is what the input path really does. Over two seconds it
// knocks the figure over, resets it with the button, throws spears into the ground, the figure and the sky, and
// is aiming the next one when the picture is taken.

#include "engine/core/Behaviour.hpp"
#include "engine/core/Routine.hpp"

namespace spearstand::sandbox {

class SandboxDemo : public engine::Behaviour {
  public:
    /// The launch velocity that puts a spear thrown at `angleDegrees` through `target` (world), or a plain throw
    /// at that angle when the target cannot be reached so.
    static engine::Vector2 VelocityToHit(engine::Vector2 target, float angleDegrees);

    void Start() override;

  private:
    engine::Routine IeScript();
    /// Taps a screen point: down, then up a frame later.
    engine::Routine IeTap(engine::Vector2 screenPoint);
    /// Presses at `pressWorld` and pulls back over `seconds` so that the release throws with `velocity`; with
    /// `release` false it keeps holding at the end.
    engine::Routine IeDragThrow(engine::Vector2 pressWorld, engine::Vector2 velocity, float seconds, bool release);
};

}  // namespace spearstand::sandbox
