/*
 * Turns a rig record into live objects and fills the CharacterRigInstance on the root with handles
 * to them. Build drives a short-lived CharacterRigAssembly in a fixed order: the render root, the
 * parts, the anchors, the animator, and last the deactivation of anchors authored as inactive.
 * Node finds each parent among the nodes already made, and Hinge finds its partner among the
 * bodies already made, so the order of the records matters. The figure comes out posed, with
 * kinematic bodies, trigger colliders and disabled hinges, ready for DropToRagdoll to release.
 */
#include "battle/rig/CharacterRigBuilder.hpp"

#include <cassert>

#include "engine/anim/AnimationLibrary.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

namespace {

engine::Collider2D& AddCollider(engine::GameObject& object, const RigShape& shape) {
    switch (shape.type) {
        case RigShape::Type::Circle: {
            auto& circle = object.AddComponent<engine::CircleCollider2D>();
            circle.radius(shape.radius);
            circle.offset(shape.center);
            return circle;
        }
        case RigShape::Type::Box: {
            auto& box = object.AddComponent<engine::BoxCollider2D>();
            box.size(shape.size);
            box.offset(shape.center);
            return box;
        }
        case RigShape::Type::Capsule: {
            auto& capsule = object.AddComponent<engine::CapsuleCollider2D>();
            capsule.size(shape.size);
            capsule.direction(shape.horizontal ? engine::CapsuleDirection2D::Horizontal
                                               : engine::CapsuleDirection2D::Vertical);
            capsule.offset(shape.center);
            return capsule;
        }
        case RigShape::Type::Polygon:
            break;
    }
    // The polygon is made after the switch, so the function returns a collider on every path.
    auto& polygon = object.AddComponent<engine::PolygonCollider2D>();
    polygon.points(shape.points);
    return polygon;
}

}  // namespace

// Fills one instance while its objects are made; a friend of CharacterRigInstance.
class CharacterRigAssembly {
  public:
    // Keeps references only, so the rig, the root and the instance must outlive the assembly;
    // Build holds all three for its whole run.
    CharacterRigAssembly(const CharacterRig& rig, engine::GameObject& root, CharacterRigInstance& instance)
        : rig_(rig), root_(root), instance_(instance) {}

    void RenderRoot() {
        engine::GameObject& render = Child(kRenderRootName, root_.transform());
        instance_.renderRoot_ = &render;
        // Registered like any other node, so that parts and anchors can name it as their parent.
        instance_.nodes_[kRenderRootName] = &render;
    }

    void Part(const RigPart& part) {
        engine::GameObject& object = Node(part.name, part.parent, part.position, part.rotationDegrees);
        if (part.sprite) Sprite(part.name, object, *part.sprite);
        auto& body = object.AddComponent<engine::Rigidbody2D>();
        body.bodyType(engine::RigidbodyType2D::Kinematic);
        body.mass(part.mass);
        body.gravityScale(part.gravityScale);
        body.drag(part.drag);
        body.angularDrag(part.angularDrag);
        instance_.bodies_.push_back(&body);
        // Later parts look up their hinge partner here, which is why a joint can only name a part
        // that comes earlier in the list.
        bodiesByName_[part.name] = &body;
        Zone(object, part.collider, true);
        if (part.joint) Hinge(object, part);
    }

    void Hinge(engine::GameObject& object, const RigPart& part) {
        const auto connected = bodiesByName_.find(part.joint->connectedTo);
        // The loader only gives rigs whose joints name earlier parts; a rig made in code might not.
        assert(connected != bodiesByName_.end());
        // Where asserts are compiled out, the part is still built with its body and collider, but
        // without a hinge, and the log names the missing partner.
        if (connected == bodiesByName_.end()) {
            engine::Log("rig " + rig_.name + ": " + part.name + " is pinned to no part \"" + part.joint->connectedTo +
                        "\"");
            return;
        }
        // Pinned at the part's own origin, its pivot; the partner's point is taken from the pose at the fall.
        auto& hinge = object.AddComponent<engine::HingeJoint2D>();
        hinge.connectedBody(connected->second);
        hinge.anchor({0, 0});
        hinge.autoConfigureConnectedAnchor(true);
        hinge.useLimits(true);
        hinge.limits({part.joint->minDegrees, part.joint->maxDegrees});
        // Off while the figure is posed; DropToRagdoll sets the limits again for the way the
        // figure faces and then enables the hinge.
        hinge.enabled(false);
        instance_.joints_.push_back(&hinge);
        // Pushed together with the joint, so that one index serves both lists; a part without a
        // hinge adds to neither. The pointer leads into the rig's own part record, which the
        // instance keeps alive through its shared pointer.
        instance_.jointRecords_.push_back(&*part.joint);
    }

    void Anchor(const RigAnchor& anchor) {
        engine::GameObject& object = Node(anchor.name, anchor.parent, anchor.position, anchor.rotationDegrees);
        if (anchor.sprite) Sprite(anchor.name, object, *anchor.sprite);
        if (anchor.collider) Zone(object, *anchor.collider, false);
        // Only noted here; the object is switched off in Deactivate, after the animator has been
        // added.
        if (!anchor.active) inactive_.push_back(&object);
        if (anchor.hideOnDrop) instance_.hiddenOnDrop_.push_back(&object);
    }

    void Animator() {
        auto controller = engine::AnimationLibrary::Controller(rig_.controller);
        if (!controller) {
            engine::Log("rig " + rig_.name + ": no animator controller \"" + rig_.controller + "\"");
            return;
        }
        // Needs RenderRoot to have run, since the render root is used without a check. Without a
        // controller the function has already returned, and animator_ stays null.
        instance_.animator_ = &instance_.renderRoot_->AddComponent<engine::Animator>(std::move(controller));
    }

    // Deactivated last, so that every component is attached while the object still counts as active.
    void Deactivate() {
        for (engine::GameObject* object : inactive_) object->SetActive(false);
    }

  private:
    engine::GameObject& Child(const std::string& name, engine::Transform& parent) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetParent(&parent, false);
        object.layer(rig_.layer);
        return object;
    }

    engine::GameObject& Node(const std::string& name, const std::string& parent, engine::Vector2 position,
                             float rotationDegrees) {
        engine::Transform* parentTransform = &root_.transform();
        if (parent != kRootParentName) {
            const auto found = instance_.nodes_.find(parent);
            assert(found != instance_.nodes_.end());
            // With asserts off, a node whose parent is not known hangs directly under the
            // character root, and its position is then read in the root's frame.
            if (found != instance_.nodes_.end()) parentTransform = &found->second->transform();
        }
        engine::GameObject& object = Child(name, *parentTransform);
        object.transform().localPosition({position.x, position.y, 0.0f});
        object.transform().localEulerAngles({0.0f, 0.0f, rotationDegrees});
        // Entered as soon as the object exists, so that following nodes can hang below it. A
        // second node of the same name would take over the entry.
        instance_.nodes_[name] = &object;
        return object;
    }

    void Sprite(const std::string& node, engine::GameObject& object, const RigSprite& sprite) {
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        // A slot with no sprite name still gets a renderer and an entry in drawn_, so that
        // Renderer finds it and sortingOffset reaches it.
        if (!sprite.sprite.empty()) renderer.sprite(engine::Sprite::Find(sprite.sprite));
        renderer.sortingOrder(sprite.order);
        // Stores the authored order without any offset; sortingOffset counts from this value each
        // time.
        instance_.drawn_[node] = CharacterRigInstance::Drawn{&renderer, sprite.order};
    }

    void Zone(engine::GameObject& object, const RigCollider& collider, bool isPart) {
        engine::Collider2D& shape = AddCollider(object, collider.shape);
        shape.isTrigger(true);
        if (!collider.enabled) shape.enabled(false);
        // Colliders that start disabled are listed too, so whoever reads zones() can find them and
        // switch them on. isPart decides whether the fall turns the collider solid.
        instance_.zones_.push_back(CharacterRigInstance::Zone{&object, &shape, collider.role, collider.isHead, isPart});
    }

    const CharacterRig& rig_;
    engine::GameObject& root_;
    CharacterRigInstance& instance_;
    std::unordered_map<std::string, engine::Rigidbody2D*> bodiesByName_;
    std::vector<engine::GameObject*> inactive_;
};

CharacterRigInstance& CharacterRigBuilder::Build(std::shared_ptr<const CharacterRig> rig, engine::GameObject& root,
                                                 const RigBuildOptions& options) {
    assert(rig);
    if (!rig) {
        engine::Log("no rig to build for " + root.name());
        // An empty rig stands in, because the instance and the assembly both dereference the
        // pointer. The result is a root with a bare RENDER_ANI below it.
        rig = std::make_shared<CharacterRig>();
    }
    // Lives until the function returns, so the sorting offset and the skin are applied inside it
    // as well.
    engine::Runtime::BuildScope scope(root.runtime());
    auto& instance = root.AddComponent<CharacterRigInstance>(rig);
    CharacterRigAssembly assembly(*rig, root, instance);
    assembly.RenderRoot();
    // Parts go first because anchors may hang below them, as a hat slot does below a head.
    for (const RigPart& part : rig->parts) assembly.Part(part);
    for (const RigAnchor& anchor : rig->anchors) assembly.Anchor(anchor);
    assembly.Animator();
    assembly.Deactivate();
    if (options.sortingOffset != 0) instance.sortingOffset(options.sortingOffset);
    if (!options.skin.empty() && !instance.ApplySkin(options.skin)) {
        engine::Log("rig " + rig->name + ": no skin \"" + options.skin + "\"");
    }
    return instance;
}

}  // namespace game
