/*
 * Builds each burst as a new object at the given point, set to play once and to destroy itself
 * afterwards. The two spawn functions take a preset, adjust it and hand it to Burst; nothing is
 * returned for the caller to manage.
 */
#include "tests/sandbox/Effects.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/render/ParticleEmitter.hpp"

namespace spearstand::sandbox {
namespace {

constexpr int kEffectOrder = 50;

void Burst(const char* name, engine::ParticleSettings settings, engine::Vector2 point) {
    engine::GameObject& effect = engine::GameObject::Create(name);
    effect.transform().position({point.x, point.y, 0.0f});
    settings.looping = false;
    settings.playOnEnable = true;
    // The last particle can be born at the end of duration and live for lifetimeMax: 0.5 s and 1 s
    // give 1.5 s. Read here because the settings are moved away on the next line.
    const float lastDeath = settings.duration + settings.lifetimeMax;
    effect.AddComponent<engine::ParticleEmitter>(std::move(settings)).sortingOrder(kEffectOrder);
    engine::Destroy(&effect, lastDeath + 0.1f);
}

}  // namespace

void SpawnBlood(engine::Vector2 point, engine::Vector2 direction) {
    engine::ParticleSettings blood = engine::ParticleSettings::Blood();
    // Only the heading matters; a longer direction does not make a stronger spray.
    const engine::Vector2 spray = direction.normalized();
    blood.localDirection = {spray.x, spray.y, 0.0f};
    blood.spreadDegrees = 35.0f;
    blood.burstCount = 18;
    Burst("Blood", std::move(blood), point);
}

void SpawnGroundHit(engine::Vector2 point) {
    engine::ParticleSettings smoke = engine::ParticleSettings::Smoke();
    smoke.localDirection = {0.0f, 1.0f, 0.0f};
    smoke.spreadDegrees = 70.0f;
    smoke.speedMax = 1.4f;
    Burst("Dust", std::move(smoke), point + engine::Vector2{0.0f, 0.15f});

    engine::ParticleSettings flash = engine::ParticleSettings::Explosion();
    flash.burstCount = 12;
    flash.startSizeMin = 0.12f;
    flash.startSizeMax = 0.28f;
    flash.localDirection = {0.0f, 1.0f, 0.0f};
    flash.spreadDegrees = 80.0f;
    Burst("Impact", std::move(flash), point);
}

}  // namespace spearstand::sandbox
