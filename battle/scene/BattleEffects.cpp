#include "battle/scene/BattleEffects.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "foundation/pool/TimeLife.hpp"

namespace game {

namespace {
void EndsAfter(engine::GameObject& root, float seconds) {
    auto& life = root.AddComponent<TimeLife>();
    life.eActive = TimeLife::ACTIVE::ACTIVE;
    life.fTimelife = seconds;
}
}  // namespace

engine::Prefab BattleEffects::Blood() {
    return engine::Prefab("effect_blood", [](engine::GameObject& root) {
        root.AddComponent<engine::ParticleEmitter>(engine::ParticleSettings::Blood()).sortingOrder(30);
        EndsAfter(root, kBloodSeconds);
    });
}

engine::Prefab BattleEffects::Freeze() {
    return engine::Prefab("effect_freeze", [](engine::GameObject& root) {
        auto& ice = root.AddComponent<engine::SpriteRenderer>();
        ice.color({0.65f, 0.85f, 1.0f, 0.6f});
        ice.sortingOrder(28);
        root.AddComponent<engine::ParticleEmitter>(engine::ParticleSettings::IceShards()).sortingOrder(29);
    });
}

engine::Prefab BattleEffects::FreezeBreak() {
    return engine::Prefab("effect_freeze_break", [](engine::GameObject& root) {
        root.AddComponent<engine::ParticleEmitter>(engine::ParticleSettings::IceShards()).sortingOrder(29);
        EndsAfter(root, kFreezeBreakSeconds);
    });
}

engine::Prefab BattleEffects::BossAura() {
    return engine::Prefab("eff_boss", [](engine::GameObject& root) {
        root.AddComponent<engine::ParticleEmitter>(engine::ParticleSettings::Smoke()).sortingOrder(-1);
    });
}

}  // namespace game
