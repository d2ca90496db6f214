#include "tests/sandbox/SandboxFigure.hpp"

#include <string_view>

#include "engine/anim/Animation.hpp"
#include "engine/anim/AnimationLibrary.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/system/Resources.hpp"
#include "tests/sandbox/FigurePart.hpp"
#include "tests/sandbox/SandboxArt.hpp"
#include "tests/sandbox/SandboxLayers.hpp"

namespace spearstand::sandbox {
namespace {

enum class Shape { Box, Circle, Capsule };

// One part of the rig. Positions are in the transform parent's space; each part's origin is the joint it turns
// about, so the hinge anchor is (0, 0) on the part and worked out on the body it hangs from.
struct PartSpec {
    // Where it hangs.
    const char* name;
    const char* parent;     // transform parent, "" for the figure's root
    const char* jointedTo;  // the part whose body the hinge connects to, "" for none
    engine::Vector2 position;
    float rotationDegrees;
    engine::JointAngleLimits2D limits;
    // What it looks like and weighs.
    const char* sprite;
    int sortingOrder;
    Shape shape;
    engine::Vector2 size;  // box and capsule extent; a circle's radius in x
    engine::Vector2 offset;
    float massKilograms;
};

// Facing −x: a limb swinging forward turns clockwise (negative degrees), a knee bends counter-clockwise.
// clang-format off
constexpr PartSpec kParts[] = {
    // name         parent            jointed to        position          turn     limits
    //   sprite               order  shape            size             offset           kg
    {"body",       "",               "",               {0.0f, 1.44f},     0.0f,  {},
       "sandbox_torso",       20,    Shape::Box,     {0.54f, 1.14f},  {0.0f, 0.53f},   3.0f},
    {"head",       "body",           "body",           {0.0f, 1.08f},     0.0f,  {-35.0f, 30.0f},
       "sandbox_head",        24,    Shape::Circle,  {0.3f, 0.0f},    {0.0f, 0.32f},   1.0f},
    {"arm_back",   "body",           "body",           {0.04f, 0.93f},   14.0f,  {-150.0f, 60.0f},
       "sandbox_upper_arm",   12,    Shape::Capsule, {0.22f, 0.68f},  {0.0f, -0.23f},  0.7f},
    {"forearm",    "body/arm_back",  "body/arm_back",  {0.0f, -0.5f},   -28.0f,  {-130.0f, 0.0f},
       "sandbox_forearm",     11,    Shape::Capsule, {0.19f, 0.72f},  {0.0f, -0.26f},  0.5f},
    {"arm_front",  "body",           "body",           {-0.04f, 0.93f}, -16.0f,  {-150.0f, 60.0f},
       "sandbox_upper_arm",   28,    Shape::Capsule, {0.22f, 0.68f},  {0.0f, -0.23f},  0.7f},
    {"forearm",    "body/arm_front", "body/arm_front", {0.0f, -0.5f},   -40.0f,  {-130.0f, 0.0f},
       "sandbox_forearm",     29,    Shape::Capsule, {0.19f, 0.72f},  {0.0f, -0.26f},  0.5f},
    {"leg_back",   "",               "body",           {0.08f, 1.44f},    5.0f,  {-100.0f, 25.0f},
       "sandbox_thigh",        8,    Shape::Capsule, {0.26f, 0.88f},  {0.0f, -0.31f},  1.2f},
    {"shin",       "leg_back",       "leg_back",       {0.0f, -0.7f},    -5.0f,  {0.0f, 130.0f},
       "sandbox_shin",         7,    Shape::Capsule, {0.22f, 0.8f},   {0.0f, -0.3f},   1.0f},
    {"leg_front",  "",               "body",           {-0.08f, 1.44f},  -7.0f,  {-100.0f, 25.0f},
       "sandbox_thigh",       21,    Shape::Capsule, {0.26f, 0.88f},  {0.0f, -0.31f},  1.2f},
    {"shin",       "leg_front",      "leg_front",      {0.0f, -0.7f},     7.0f,  {0.0f, 130.0f},
       "sandbox_shin",        22,    Shape::Capsule, {0.22f, 0.8f},   {0.0f, -0.3f},   1.0f},
};
// clang-format on

engine::Transform* PartAt(engine::GameObject& root, std::string_view path) {
    return path.empty() ? &root.transform() : root.transform().Find(path);
}

void AddCollider(engine::GameObject& part, const PartSpec& spec) {
    switch (spec.shape) {
        case Shape::Box: {
            auto& box = part.AddComponent<engine::BoxCollider2D>();
            box.size(spec.size);
            box.offset(spec.offset);
            break;
        }
        case Shape::Circle: {
            auto& circle = part.AddComponent<engine::CircleCollider2D>();
            circle.radius(spec.size.x);
            circle.offset(spec.offset);
            break;
        }
        case Shape::Capsule: {
            auto& capsule = part.AddComponent<engine::CapsuleCollider2D>();
            capsule.size(spec.size);
            capsule.offset(spec.offset);
            break;
        }
    }
}

void BuildPart(engine::GameObject& root, const PartSpec& spec) {
    engine::GameObject& part = engine::GameObject::Create(spec.name);
    part.layer(kFigureLayer);
    part.transform().SetParent(PartAt(root, spec.parent), false);
    part.transform().localPosition({spec.position.x, spec.position.y, 0.0f});
    part.transform().localEulerAngles({0.0f, 0.0f, spec.rotationDegrees});
    part.AddComponent<engine::SpriteRenderer>(SpriteNamed(spec.sprite)).sortingOrder(spec.sortingOrder);

    auto& body = part.AddComponent<engine::Rigidbody2D>();
    // Standing is the clip's job: kinematic parts follow their transforms and ignore gravity until the fall.
    body.bodyType(engine::RigidbodyType2D::Kinematic);
    body.mass(spec.massKilograms);
    body.angularDrag(0.5f);
    AddCollider(part, spec);
    part.AddComponent<FigurePart>();

    if (*spec.jointedTo == '\0') return;
    engine::Transform* anchorPart = PartAt(root, spec.jointedTo);
    auto& hinge = part.AddComponent<engine::HingeJoint2D>();
    hinge.connectedBody(anchorPart ? anchorPart->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr);
    hinge.anchor({0.0f, 0.0f});
    hinge.useLimits(true);
    hinge.limits(spec.limits);
}

void AddHat(engine::GameObject& root) {
    engine::Transform* head = root.transform().Find("body/head");
    if (!head) return;
    engine::GameObject& hat = engine::GameObject::Create("hat");
    hat.transform().SetParent(head, false);
    hat.transform().localPosition({0.0f, 0.47f, 0.0f});
    auto& renderer = hat.AddComponent<engine::SpriteRenderer>(SpriteNamed("hat_4"));
    renderer.flipX(true);  // the item art faces right
    renderer.sortingOrder(25);
}

void BuildFigure(engine::GameObject& root) {
    EnsureSandboxSprites();
    for (const PartSpec& spec : kParts) BuildPart(root, spec);
    AddHat(root);
    auto& idle = root.AddComponent<engine::Animation>();
    idle.AddClip(engine::AnimationLibrary::Clip("idle"));
    idle.playAutomatically("idle");
    root.AddComponent<engine::AudioSource>();
    root.AddComponent<SandboxFigure>();
}

}  // namespace

const engine::Prefab& SandboxFigure::Prefab() {
    static const engine::Prefab prefab("Figure", BuildFigure);
    return prefab;
}

void SandboxFigure::Awake() {
    // Collected now, before any spear sticks in a part and brings a body of its own into the tree.
    for (engine::Rigidbody2D* body : gameObject().GetComponentsInChildren<engine::Rigidbody2D>(true)) {
        parts_.emplace_back(body);
    }
}

void SandboxFigure::Fall(engine::Rigidbody2D& hitPart, engine::Vector2 velocityChange) {
    if (!fallen_) {
        fallen_ = true;
        // The clip would keep writing the pose over the simulation.
        if (auto* idle = GetComponent<engine::Animation>()) idle->enabled(false);
        for (const auto& part : parts_) {
            if (part) part->bodyType(engine::RigidbodyType2D::Dynamic);
        }
        if (auto* voice = GetComponent<engine::AudioSource>()) {
            voice->PlayOneShot(engine::Resources::Load<engine::AudioClip>("Sounds/sfx_human_die"));
        }
    }
    hitPart.AddForce(velocityChange * hitPart.mass(), engine::ForceMode2D::Impulse);
}

}  // namespace spearstand::sandbox
