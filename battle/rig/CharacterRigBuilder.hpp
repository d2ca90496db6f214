#pragma once
// Instantiates a rig into an engine object tree under a character's root:
//
//   root                      (the caller's; the game moves, flips and scales it)
//     RENDER_ANI              Animator with the rig's controller
//       <parts and anchors>   named as in the rig file, each with its sprite renderer, body, collider, hinge
//
// Parts get a kinematic Rigidbody2D, a trigger collider on the rig's layer and (all but the first) a disabled
// HingeJoint2D pinned at the part's origin; anchors get their sprite renderer and trigger collider. The root
// receives a CharacterRigInstance holding handles to all of it. Everything built waits for Awake/OnEnable until the
// build is done, so the animator binds the finished figure as its rest pose.

#include <memory>
#include <string>

#include "battle/rig/CharacterRig.hpp"
#include "battle/rig/CharacterRigInstance.hpp"

namespace game {

struct RigBuildOptions {
    /// Added to every sprite order (see CharacterRigInstance::sortingOffset).
    int sortingOffset = 0;
    /// A skin of the rig to show at once ("boss"); empty for the default look. An unknown skin is logged.
    std::string skin;
};

class CharacterRigBuilder {
  public:
    /// Builds `rig` under `root` (which should have no rig yet) and returns the instance added to the root.
    /// Missing sprites and a missing controller are logged by the libraries that look them up; the figure is
    /// built without them.
    static CharacterRigInstance& Build(std::shared_ptr<const CharacterRig> rig, engine::GameObject& root,
                                       const RigBuildOptions& options = {});
};

}  // namespace game
