/*
 * Builds the spear template, throws copies of it and carries each one from flight to rest. While
 * it flies, the frame update records the direction of travel, turns the art to match and removes
 * the spear once it leaves the view. The first contact ends that phase for good: the recorded
 * direction decides how the blade sinks in and where blood sprays, and the spear becomes a child
 * of what it hit. The stuck flag is what separates the two phases.
 */
#include "tests/sandbox/SandboxProjectile.hpp"

#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/system/Resources.hpp"
#include "tests/sandbox/Effects.hpp"
#include "tests/sandbox/SandboxArt.hpp"
#include "tests/sandbox/SandboxLayers.hpp"

namespace spearstand::sandbox {
namespace {

constexpr float kTipRadius = 0.1f;
constexpr float kTipToArtPivot = 1.05f;  // weapon_defaul_fly: from its pivot to the point of the blade
constexpr float kTipToTail = 1.7f;       // where the trail leaves the shaft
constexpr float kPenetration = 0.22f;    // how far the blade goes in when it sticks
constexpr float kViewMargin = 1.5f;      // world units beyond the view before a spear counts as gone
// One above the figure's topmost part (29), so spears draw over its limbs.
constexpr int kSpearOrder = 30;

void PlaySound(engine::GameObject& object, const char* path) {
    if (auto* voice = object.GetComponent<engine::AudioSource>()) {
        voice->PlayOneShot(engine::Resources::Load<engine::AudioClip>(path));
    }
}

void BuildProjectile(engine::GameObject& root) {
    EnsureSandboxSprites();
    // The scene turns off collisions within this layer, which lets spears pass each other.
    root.layer(kProjectileLayer);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.mass(SandboxProjectile::kMassKilograms);
    body.gravityScale(kProjectileGravityScale);
    // Thin limbs at 20 units/s: a discrete step would pass straight through them.
    body.collisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    // The body is only the blade's point; the art turns with the velocity instead of being spun by contacts.
    body.freezeRotation(true);
    root.AddComponent<engine::CircleCollider2D>().radius(kTipRadius);
    root.AddComponent<engine::AudioSource>();

    engine::GameObject& art = engine::GameObject::Create("Art");
    art.transform().SetParent(&root.transform(), false);
    engine::GameObject& spear = engine::GameObject::Create("Spear");
    spear.transform().SetParent(&art.transform(), false);
    // Shifted back so that the blade's point sits on the root's origin; turning Art then swings
    // the shaft about the tip, where the collider is.
    spear.transform().localPosition({-kTipToArtPivot, 0.0f, 0.0f});
    spear.AddComponent<engine::SpriteRenderer>(SpriteNamed("weapon_defaul_fly")).sortingOrder(kSpearOrder);

    engine::GameObject& tail = engine::GameObject::Create("Tail");
    tail.transform().SetParent(&art.transform(), false);
    tail.transform().localPosition({-kTipToTail, 0.0f, 0.0f});
    auto& trail = tail.AddComponent<engine::TrailRenderer>();
    trail.time(0.3f);
    trail.startWidth(0.09f);
    trail.endWidth(0.0f);
    trail.colorGradient({engine::Color{1.0f, 1.0f, 1.0f, 0.75f}, engine::Color{1.0f, 1.0f, 1.0f, 0.0f}});
    trail.sortingOrder(kSpearOrder - 1);

    // Added last, when the body and the Art child that Awake looks up are already there.
    root.AddComponent<SandboxProjectile>();
}

}  // namespace

const engine::Prefab& SandboxProjectile::Prefab() {
    static const engine::Prefab prefab("Projectile", BuildProjectile);
    return prefab;
}

SandboxProjectile* SandboxProjectile::Launch(engine::Vector2 position, engine::Vector2 impulse) {
    engine::GameObject* object = engine::Instantiate(Prefab(), {position.x, position.y, 0.0f});
    if (!object) return nullptr;
    auto* projectile = object->GetComponent<SandboxProjectile>();
    // Speed is impulse over mass: at 0.5 kg an impulse of 10 gives 20 units/s.
    if (projectile->body_) projectile->body_->AddForce(impulse, engine::ForceMode2D::Impulse);
    // Set from the impulse so that a contact before the first LateUpdate already has the right
    // direction.
    projectile->heading_ = impulse.normalized();
    projectile->FaceAlong(projectile->heading_);
    PlaySound(*object, "Sounds/sfx_throw_arrow");
    // Counted from the throw, and the only timed removal a stuck spear has, since LateUpdate skips
    // it. The returned pointer must not be kept past this without a check.
    engine::Destroy(object, kLifetimeSeconds);
    return projectile;
}

void SandboxProjectile::Awake() {
    body_ = GetComponent<engine::Rigidbody2D>();
    if (engine::Transform* art = transform().Find("Art")) art_ = &art->gameObject();
}

void SandboxProjectile::FaceAlong(engine::Vector2 direction) {
    // A near-zero direction has no meaningful angle, so the art keeps its last one.
    if (!art_ || direction.sqrMagnitude() < 1e-6f) return;
    art_->transform().localEulerAngles({0.0f, 0.0f, std::atan2(direction.y, direction.x) * engine::kRad2Deg});
}

void SandboxProjectile::LateUpdate() {
    if (stuck_ || !body_) return;
    const engine::Vector2 velocity = body_->velocity();
    // Squared, so the limit is 0.5 units/s; below it the old heading stands and the art does not
    // jitter.
    if (velocity.sqrMagnitude() > 0.25f) {
        heading_ = velocity.normalized();
        FaceAlong(heading_);
    }
    if (OutOfView()) engine::Destroy(&gameObject());
}

// With a view of x -12 to 12 a spear is gone past 13.5 on either side. Without a camera nothing
// counts as out of view.
bool SandboxProjectile::OutOfView() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    engine::Vector2 min, max;
    camera->ViewBounds(min, max);
    const engine::Vector3 p = transform().position();
    // Above the top is still in play: what goes up comes down again.
    return p.x < min.x - kViewMargin || p.x > max.x + kViewMargin || p.y < min.y - kViewMargin;
}

void SandboxProjectile::OnCollisionEnter(const engine::Collision2D& collision) {
    // One spear can touch several colliders; only the first contact counts.
    if (stuck_) return;
    const engine::Vector2 point =
        collision.contactCount > 0 ? collision.contacts[0].point : engine::Vector2(transform().position());
    engine::GameObject& other = collision.gameObject();
    if (other.layer() == kFigureLayer) {
        StickInto(other.transform(), point);
        // Sprays back along the flight with some lift: heading (0.8, -0.6) gives (-0.8, 1.1).
        SpawnBlood(point, engine::Vector2{-heading_.x, -heading_.y + 0.5f});
        PlaySound(gameObject(), "Sounds/sfx_hit_body");
    } else {
        StickInto(other.transform(), point);
        SpawnGroundHit(point);
        PlaySound(gameObject(), "Sounds/sfx_weapon_hit_ground");
    }
}

void SandboxProjectile::StickInto(engine::Transform& target, engine::Vector2 contactPoint) {
    stuck_ = true;
    if (body_) {
        // A kinematic body still moves by its velocity, so it has to be cleared.
        body_->velocity({0.0f, 0.0f});
        body_->bodyType(engine::RigidbodyType2D::Kinematic);
    }
    // A kinematic blade inside a limb would shove it about once the figure falls; it only rides along now.
    if (auto* tip = GetComponent<engine::CircleCollider2D>()) tip->enabled(false);
    // Uses the recorded heading because the contact may already have changed the body's velocity.
    // Contact (2, -4.5) with heading (0.6, -0.8) puts the tip at (2.132, -4.676).
    const engine::Vector2 tip = contactPoint + heading_ * kPenetration;
    transform().position({tip.x, tip.y, 0.0f});
    // Parented after the tip is placed in world space, so the spear follows a falling limb and is
    // destroyed along with its target.
    transform().SetParent(&target, true);
    stuckIn_ = &target.gameObject();
    // Otherwise a limb carrying the spear would keep drawing a trail as it falls.
    if (engine::Transform* tail = transform().Find("Art/Tail")) {
        if (auto* trail = tail->gameObject().GetComponent<engine::TrailRenderer>()) trail->emitting(false);
    }
}

}  // namespace spearstand::sandbox
