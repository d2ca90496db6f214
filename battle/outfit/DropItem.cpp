/*
 * Lets a loose piece fly on its physics body and hides it once it has left the field. The outfit
 * sets the sprite, places and activates the piece, then calls AddForce, which draws a random
 * direction and strength for Throw. Update uses the component pointers unchecked and relies on
 * Awake having cached them.
 */
#include "battle/outfit/DropItem.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

namespace {
constexpr int kSortingOrder = 40;  // in front of every figure and its health bar
}

engine::Prefab DropItem::Template() {
    return engine::Prefab("drop_item", [](engine::GameObject& root) {
        root.AddComponent<engine::SpriteRenderer>().sortingOrder(kSortingOrder);
        root.AddComponent<engine::Rigidbody2D>().bodyType(engine::RigidbodyType2D::Dynamic);
        root.AddComponent<DropItem>();
    });
}

void DropItem::Awake() { CacheComponents(); }

void DropItem::CacheComponents() {
    _thisGameoject = &gameObject();
    _thisTran = &transform();
    _thisRigi = gameObject().GetComponent<engine::Rigidbody2D>();
    _thisSpriteRenderder = gameObject().GetComponent<engine::SpriteRenderer>();
}

void DropItem::OnDestroy() {
    _thisSpriteRenderder = nullptr;
    _thisRigi = nullptr;
    _thisTran = nullptr;
    _thisGameoject = nullptr;
}

void DropItem::Update() {
    const engine::Vector3 position = _thisTran->position();
    vCurrentPos = {position.x, position.y};
    // There is no upper limit, because a piece thrown high falls back and leaves through the
    // bottom or a side.
    if (vCurrentPos.x > kRightEdge || vCurrentPos.x < kLeftEdge || vCurrentPos.y < kBottomEdge) {
        _thisGameoject->SetActive(false);
    }
}

void DropItem::SetSprite(std::shared_ptr<const engine::Sprite> _spt) {
    // The outfit may hand a sprite to a pooled piece that has never been active, so Awake has not run yet.
    if (!_thisGameoject) CacheComponents();
    if (_thisSpriteRenderder) _thisSpriteRenderder->sprite(std::move(_spt));
}

void DropItem::AddForce() {
    const float sideways = engine::Random::RangeFloat(-1.0f, 1.0f);
    const float magnitude = engine::Random::RangeFloat(kMinImpulse, kMaxImpulse);
    // The direction is not normalised, so the upward part equals the magnitude: 0.5 sideways with
    // a magnitude of 4 gives an impulse of (2, 4).
    Throw({sideways, 1.0f}, magnitude);
}

void DropItem::Throw(engine::Vector2 direction, float magnitude) {
    if (!_thisGameoject) CacheComponents();
    if (!_thisRigi) return;
    _thisRigi->velocity({0.0f, 0.0f});
    _thisRigi->angularVelocity(0.0f);
    _thisRigi->AddForce(direction * magnitude, engine::ForceMode2D::Impulse);
}

}  // namespace game
