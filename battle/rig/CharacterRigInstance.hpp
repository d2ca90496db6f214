#pragma once
// What CharacterRigBuilder leaves on a character's root: the rig it was built from and weak handles to the
// objects it made, so that the character's behaviours find their limbs, hit zones and anchors by name and can
// release or re-pose the ragdoll. A plain component (no hooks); it dies with the root.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/rig/CharacterRig.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Animator;
class Collider2D;
class HingeJoint2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CharacterRigInstance final : public engine::Component {
  public:
    /// A collider of the figure that thrown weapons can touch: every part's hit zone and the anchors' guards.
    struct Zone {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Collider2D> collider;
        TheEnumManager::COLLIDER role = TheEnumManager::COLLIDER::is_body;
        bool isHead = false;
        /// A ragdoll part's zone (turns solid when the figure falls), not an anchor's.
        bool isPart = false;
    };

    explicit CharacterRigInstance(std::shared_ptr<const CharacterRig> rig) : rig_(std::move(rig)) {}

    const CharacterRig& rig() const { return *rig_; }
    const std::shared_ptr<const CharacterRig>& sharedRig() const { return rig_; }

    /// The object of a part or anchor by its node name ("head", "attack_point"), or RENDER_ANI; nullptr when the
    /// rig has no such node or its object is gone.
    engine::GameObject* Node(std::string_view nodeName) const;
    /// The sprite renderer of a node, nullptr when it has none.
    engine::SpriteRenderer* Renderer(std::string_view nodeName) const;
    engine::GameObject* renderRoot() const { return renderRoot_.get(); }
    /// The Animator on RENDER_ANI; nullptr when the rig's controller could not be loaded.
    engine::Animator* animator() const { return animator_.get(); }

    /// The ragdoll's bodies and hinges in part order (the first part's body first; it has no hinge).
    std::vector<engine::Rigidbody2D*> bodies() const;
    std::vector<engine::HingeJoint2D*> joints() const;
    const std::vector<Zone>& zones() const { return zones_; }

    /// Lets the figure fall from the pose it has now: the animator stops, every part's body turns dynamic, the
    /// part colliders turn solid so the limbs land on the ground, the hinges are made on the current pose with
    /// their limits (mirrored when the character is flipped) and the anchors marked hideOnDrop are hidden. Calling
    /// it again changes nothing.
    void DropToRagdoll();
    /// The posed state the figure is built in: kinematic bodies at rest, hinges off, part colliders triggers, the
    /// hideOnDrop anchors shown again. The animator is left as it is.
    void PoseRagdoll();
    /// Shows the named look of the rig ("" for the default one): every node the skin names gets the skin's
    /// sprite, and nodes the previous skin had changed get their own back. False (nothing changes) for a skin
    /// the rig does not have.
    bool ApplySkin(std::string_view skinName);
    const std::string& skin() const { return skin_; }
    /// Added to every sprite order of the figure, so that overlapping characters stack instead of interleaving.
    void sortingOffset(int offset);
    int sortingOffset() const { return sortingOffset_; }

  private:
    friend class CharacterRigAssembly;  // the builder fills the handles
    struct Drawn {
        engine::Ref<engine::SpriteRenderer> renderer;
        int baseOrder = 0;
    };

    std::shared_ptr<const CharacterRig> rig_;
    engine::Ref<engine::GameObject> renderRoot_;
    engine::Ref<engine::Animator> animator_;
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> nodes_;
    std::unordered_map<std::string, Drawn> drawn_;
    std::vector<engine::Ref<engine::Rigidbody2D>> bodies_;
    std::vector<engine::Ref<engine::HingeJoint2D>> joints_;
    std::vector<const RigJoint*> jointRecords_;  // beside joints_, the authored limits
    std::vector<Zone> zones_;
    std::vector<engine::Ref<engine::GameObject>> hiddenOnDrop_;
    std::string skin_;
    int sortingOffset_ = 0;
    bool dropped_ = false;
};

/// DropToRagdoll on the root's rig; false when the object carries no built rig.
bool DropToRagdoll(engine::GameObject& root);

}  // namespace game
