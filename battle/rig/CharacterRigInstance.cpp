/*
 * Finds the pieces of a built figure by name and switches it between the posed state and a falling
 * ragdoll. CharacterRigAssembly fills the handles once; after that the methods only read them and
 * skip those whose object is gone. DropToRagdoll and PoseRagdoll undo each other's changes to
 * bodies, colliders, hinges and hidden anchors, with dropped_ guarding against a second fall.
 * Skins and the sorting offset work on the same renderers but touch different properties, so they
 * can be set in either order.
 */
#include "battle/rig/CharacterRigInstance.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

namespace {

// True when the object's world frame is a mirror image (an odd number of flips up the chain, by a negative
// scale or a half turn about y). Hinge angles are measured in the world, so a flipped figure bends the other way.
bool Mirrored(const engine::Transform& transform) {
    const engine::Vector3 origin = transform.TransformPoint({0, 0, 0});
    const engine::Vector3 x = transform.TransformPoint({1, 0, 0}) - origin;
    const engine::Vector3 y = transform.TransformPoint({0, 1, 0}) - origin;
    // The sign of the cross product tells the handedness. Unflipped axes (1,0) and (0,1) give 1;
    // with x scaled by -1 they are (-1,0) and (0,1) and give -1. A half turn about z negates both
    // axes and gives 1 again, so plain rotation does not count as mirrored.
    return x.x * y.y - x.y * y.x < 0.0f;
}

}  // namespace

engine::GameObject* CharacterRigInstance::Node(std::string_view nodeName) const {
    const auto found = nodes_.find(std::string(nodeName));
    return found == nodes_.end() ? nullptr : found->second.get();
}

engine::SpriteRenderer* CharacterRigInstance::Renderer(std::string_view nodeName) const {
    const auto found = drawn_.find(std::string(nodeName));
    return found == drawn_.end() ? nullptr : found->second.renderer.get();
}

std::vector<engine::Rigidbody2D*> CharacterRigInstance::bodies() const {
    std::vector<engine::Rigidbody2D*> out;
    for (const auto& body : bodies_) {
        // Lost bodies are left out, so an index into the result need not match the part's index in
        // the rig.
        if (body) out.push_back(body.get());
    }
    return out;
}

std::vector<engine::HingeJoint2D*> CharacterRigInstance::joints() const {
    std::vector<engine::HingeJoint2D*> out;
    for (const auto& joint : joints_) {
        if (joint) out.push_back(joint.get());
    }
    return out;
}

void CharacterRigInstance::DropToRagdoll() {
    if (dropped_) return;
    dropped_ = true;
    // Stopped before the bodies are released, so that the animation does not go on posing limbs
    // that physics now moves.
    if (engine::Animator* animator = animator_.get()) animator->enabled(false);
    for (const auto& body : bodies_) {
        if (!body) continue;
        body->bodyType(engine::RigidbodyType2D::Dynamic);
        body->WakeUp();
    }
    for (const Zone& zone : zones_) {
        if (zone.isPart && zone.collider) zone.collider->isTrigger(false);
    }
    // Walks by index because jointRecords_ runs beside joints_; a lost joint is skipped without
    // shifting the pairs.
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        engine::HingeJoint2D* joint = joints_[i].get();
        if (!joint) continue;
        const RigJoint& record = *jointRecords_[i];
        if (Mirrored(joint->transform())) {
            // Negating a range also swaps its ends, which keeps the minimum below the maximum: -10
            // to 45 becomes -45 to 10.
            joint->limits({-record.maxDegrees, -record.minDegrees});
        } else {
            joint->limits({record.minDegrees, record.maxDegrees});
        }
        joint->enabled(true);
    }
    for (const auto& object : hiddenOnDrop_) {
        if (object) object->SetActive(false);
    }
}

void CharacterRigInstance::PoseRagdoll() {
    // Lets a later DropToRagdoll work again. The limbs are not moved here; they keep the pose they
    // fell into until something else places them.
    dropped_ = false;
    for (const auto& joint : joints_) {
        if (joint) joint->enabled(false);
    }
    for (const auto& body : bodies_) {
        if (!body) continue;
        body->bodyType(engine::RigidbodyType2D::Kinematic);
        body->velocity({0, 0});
        body->angularVelocity(0.0f);
    }
    for (const Zone& zone : zones_) {
        if (zone.isPart && zone.collider) zone.collider->isTrigger(true);
    }
    for (const auto& object : hiddenOnDrop_) {
        if (object) object->SetActive(true);
    }
}

bool CharacterRigInstance::ApplySkin(std::string_view skinName) {
    const std::unordered_map<std::string, std::string>* next = nullptr;
    if (!skinName.empty()) {
        const auto found = rig_->skins.find(std::string(skinName));
        // Checked before anything is touched, so a failed call leaves both the sprites and skin_
        // as they were.
        if (found == rig_->skins.end()) return false;
        next = &found->second;
    }
    const auto defaultSprite = [this](const std::string& node) -> const RigSprite* {
        if (const RigPart* part = rig_->FindPart(node); part && part->sprite) return &*part->sprite;
        if (const RigAnchor* anchor = rig_->FindAnchor(node); anchor && anchor->sprite) return &*anchor->sprite;
        return nullptr;
    };
    const auto show = [this](const std::string& node, const std::string& sprite) {
        if (engine::SpriteRenderer* renderer = Renderer(node)) {
            renderer->sprite(sprite.empty() ? nullptr : engine::Sprite::Find(sprite));
        }
    };
    // The old skin is undone before the new one is applied. If the old one names head and hat and
    // the new one only head, hat gets its authored sprite back and head ends with the new one.
    if (const auto current = rig_->skins.find(skin_); !skin_.empty() && current != rig_->skins.end()) {
        for (const auto& [node, sprite] : current->second) {
            if (const RigSprite* own = defaultSprite(node)) show(node, own->sprite);
        }
    }
    if (next) {
        for (const auto& [node, sprite] : *next) show(node, sprite);
    }
    skin_ = std::string(skinName);
    return true;
}

void CharacterRigInstance::sortingOffset(int offset) {
    sortingOffset_ = offset;
    for (auto& [node, drawn] : drawn_) {
        // Counted from the authored order, so offsets replace each other instead of adding up:
        // order 3 with offset 100 gives 103, and a later offset of 200 gives 203.
        if (drawn.renderer) drawn.renderer->sortingOrder(drawn.baseOrder + offset);
    }
}

bool DropToRagdoll(engine::GameObject& root) {
    auto* instance = root.GetComponent<CharacterRigInstance>();
    if (!instance) return false;
    instance->DropToRagdoll();
    return true;
}

}  // namespace game
