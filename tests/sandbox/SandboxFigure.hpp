#pragma once
// A jointed figure of boxes, circles and capsules: body (torso), head, upper and lower arms and legs, held
// together by HingeJoint2Ds with angle limits. It stands kinematic, breathing with the content's "idle" clip, and
// falls as a ragdoll when clicked: the clip stops and every part turns dynamic while the hinges hold.
//
// The rig's names follow the game's characters ("body", "body/head", "body/arm_front", "leg_back", ...), so the
// character clips in content/animations drive it unchanged.

#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Prefab.hpp"

namespace engine {
class Rigidbody2D;
}

namespace spearstand::sandbox {

class SandboxFigure : public engine::Behaviour {
  public:
    /// The figure's template; instantiate it with the root on the ground where its feet go.
    static const engine::Prefab& Prefab();

    /// Turns the figure into a ragdoll (once), then adds `velocityChange` (units/s) to the part that was hit.
    void Fall(engine::Rigidbody2D& hitPart, engine::Vector2 velocityChange);
    bool fallen() const { return fallen_; }
    /// Every part's body, the torso first; parts destroyed since (none, normally) read as empty.
    const std::vector<engine::Ref<engine::Rigidbody2D>>& parts() const { return parts_; }

    void Awake() override;

  private:
    std::vector<engine::Ref<engine::Rigidbody2D>> parts_;
    bool fallen_ = false;
};

}  // namespace spearstand::sandbox
