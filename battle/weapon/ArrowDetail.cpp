/*
 * Builds the stuck image as a root with a turned art child, so that a projectile can copy its own
 * rotation onto the root unchanged; the setters then dress the child's renderer and do nothing
 * when there is none.
 */
#include "battle/weapon/ArrowDetail.hpp"

#include "engine/render/SpriteRenderer.hpp"

namespace game {

engine::Prefab ArrowDetail::Template() {
    return engine::Prefab("arrow_detail", [](engine::GameObject& root) {
        engine::GameObject& art = engine::GameObject::Create("art");
        art.transform().SetParent(&root.transform(), false);
        // Flying art points along +x; the projectile's heading is its local up.
        art.transform().localEulerAngles({0.0f, 0.0f, 90.0f});
        auto& renderer = art.AddComponent<engine::SpriteRenderer>();
        root.AddComponent<ArrowDetail>()._thisSpriteRenderder = &renderer;
    });
}

// Searches the children, inactive ones included, only when the template has not supplied the
// renderer.
void ArrowDetail::Awake() {
    if (!_thisSpriteRenderder) _thisSpriteRenderder = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
}

void ArrowDetail::SetSprite(std::shared_ptr<const engine::Sprite> _sprite) {
    if (_thisSpriteRenderder) _thisSpriteRenderder->sprite(std::move(_sprite));
}

void ArrowDetail::SetOrderLayer(int _orderlayer) {
    if (_thisSpriteRenderder) _thisSpriteRenderder->sortingOrder(_orderlayer);
}

}  // namespace game
