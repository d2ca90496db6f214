#pragma once
// The authored description of a character's jointed figure (content/characters/<name>.json), as plain records.
// CharacterRigLoader fills and validates them; CharacterRigBuilder turns one into an object tree.
//
// Units are world units and degrees, in the frame of the node's parent; the character root's origin is the
// figure's middle (the feet stand 1.24 below it) and the figure faces +x. Every node becomes a child object
// named like the node, so the tree reads root → RENDER_ANI → body → head ... exactly as the animation clips
// and the battle code look it up.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"
#include "foundation/TheEnumManager.hpp"

namespace game {

/// A collider outline in the node's own frame.
struct RigShape {
    enum class Type { Circle, Box, Capsule, Polygon };
    Type type = Type::Circle;
    engine::Vector2 center;               // circle, box, capsule
    float radius = 0.0f;                  // circle
    engine::Vector2 size;                 // box, capsule (whole extent, round ends included)
    bool horizontal = false;              // capsule: the round ends lie on the x axis
    std::vector<engine::Vector2> points;  // polygon, either winding
};

/// A collider a thrown weapon can touch, tagged with its role. Part colliders are triggers while the figure is
/// posed by its animation and turn solid when it falls; anchor colliders stay triggers.
struct RigCollider {
    TheEnumManager::COLLIDER role = TheEnumManager::COLLIDER::is_body;
    bool isHead = false;
    /// False: the collider starts disabled (a shield guard the outfit switches on when a shield is worn).
    bool enabled = true;
    RigShape shape;
};

/// One sprite renderer. An empty sprite name is a slot the outfit fills later (hat, shield, held weapon).
struct RigSprite {
    std::string sprite;
    int order = 0;
};

/// The hinge of a part: where it meets the part it is pinned to (its own origin) and how far it may turn there,
/// counted from the pose the figure has when it falls.
struct RigJoint {
    std::string connectedTo;
    float minDegrees = 0.0f;
    float maxDegrees = 0.0f;
};

/// A limb of the ragdoll: a body (kinematic while alive), a hit zone and, except for the first part, a hinge.
struct RigPart {
    std::string name;
    std::string parent;  // "root", "RENDER_ANI" or an earlier node
    engine::Vector2 position;
    float rotationDegrees = 0.0f;
    std::optional<RigSprite> sprite;
    float mass = 1.0f;  // kilograms
    float gravityScale = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    RigCollider collider;
    std::optional<RigJoint> joint;
};

/// A named point that carries no body: an equipment slot, an art layer, an attack point, an effect anchor.
struct RigAnchor {
    std::string name;
    std::string parent;
    engine::Vector2 position;
    float rotationDegrees = 0.0f;
    std::optional<RigSprite> sprite;
    std::optional<RigCollider> collider;
    bool active = true;
    /// Hidden when the figure falls (a shadow under the feet has nothing to shade once the body flies off).
    bool hideOnDrop = false;
};

struct CharacterRig {
    /// The file's base name ("character_player").
    std::string name;
    TheEnumManager::KIND_OF_CHARACTER kind = TheEnumManager::KIND_OF_CHARACTER::character;
    /// The animator controller, content/animations/controllers/<controller>.json.
    std::string controller;
    /// Physics layer of every object of the figure that has a collider.
    int layer = 0;
    /// In file order; a node's parent always comes before it.
    std::vector<RigPart> parts;
    std::vector<RigAnchor> anchors;
    /// Named alternative looks: node name → sprite ("boss").
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> skins;

    const RigPart* FindPart(std::string_view nodeName) const;
    const RigAnchor* FindAnchor(std::string_view nodeName) const;
    /// The node's path below the character root ("RENDER_ANI/body/head"); empty for an unknown node.
    std::string PathOf(std::string_view nodeName) const;
};

/// The object the builder puts directly under the character root; the Animator sits on it.
inline constexpr const char* kRenderRootName = "RENDER_ANI";
/// The parent name that means the character root itself.
inline constexpr const char* kRootParentName = "root";

}  // namespace game
