/*
 * Describes the fight's visual effects as prefabs, each pairing a name with a builder function
 * that fits out the root object it is given. Most builders start from a stock particle preset,
 * change the values that matter and finish with EndsAfter, which adds the timer that ends the
 * effect. Explosion is one recipe for four kinds, fed by a small table of colours, particle shape
 * and size. The sorting orders are chosen together across the effects, so a change to one may put
 * it in front of another.
 */
#include "battle/scene/BattleEffects.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "foundation/pool/TimeLife.hpp"

namespace game {

namespace {
// The timer sits on the root, so the child emitters of an explosion need none of their own. The
// seconds should cover the longest particle lifetime, or particles are cut off in view.
void EndsAfter(engine::GameObject& root, float seconds) {
    auto& life = root.AddComponent<TimeLife>();
    life.eActive = TimeLife::ACTIVE::ACTIVE;
    life.fTimelife = seconds;
}
using POOL = TheEnumManager::POOL;

struct Blast {
    engine::Color core;  // the additive flash
    engine::Color hot;   // the debris, hot to cold
    // Has zero alpha in every kind, so a gradient that ends on it also fades out.
    engine::Color cold;
    engine::ParticleShape shape;
    float size;  // × the yellow blast
};

// Any pool without a case gets the yellow blast. NameOf falls back the same way, and the two
// switches must gain new kinds together, or a blast would carry the yellow name with other
// colours.
Blast BlastOf(POOL pool) {
    using engine::Color;
    switch (pool) {
        case POOL::effect_explosion_Blue:
            return {Color{0.45f, 0.75f, 1.0f, 1.0f}, Color{0.6f, 0.85f, 1.0f, 1.0f}, Color{0.1f, 0.25f, 0.8f, 0.0f},
                    engine::ParticleShape::Circle, 1.0f};
        // The only kind with another size: its 1.5 multiplies sizes, speeds and spawn radii below,
        // but not lifetimes, so the boss blast is larger yet fits the same kExplosionSeconds.
        case POOL::effect_explosion_Boss:
            return {Color{0.85f, 0.45f, 1.0f, 1.0f}, Color{1.0f, 0.55f, 0.9f, 1.0f}, Color{0.35f, 0.05f, 0.5f, 0.0f},
                    engine::ParticleShape::Circle, 1.5f};
        case POOL::effect_explosion_Freeze:
            return {Color{0.75f, 0.95f, 1.0f, 1.0f}, Color{0.85f, 0.97f, 1.0f, 1.0f}, Color{0.5f, 0.8f, 1.0f, 0.0f},
                    engine::ParticleShape::Shard, 1.0f};
        default:
            return {Color{1.0f, 0.85f, 0.4f, 1.0f}, Color{1.0f, 0.6f, 0.18f, 1.0f}, Color{0.45f, 0.15f, 0.05f, 0.0f},
                    engine::ParticleShape::Circle, 1.0f};
    }
}

const char* NameOf(POOL pool) {
    switch (pool) {
        case POOL::effect_explosion_Blue:
            return "effect_explosion_Blue";
        case POOL::effect_explosion_Boss:
            return "effect_explosion_Boss";
        case POOL::effect_explosion_Freeze:
            return "effect_explosion_Freeze";
        default:
            return "effect_explosion_yellow";
    }
}
}  // namespace

engine::Prefab BattleEffects::Smoke() {
    return engine::Prefab("effect_smock", [](engine::GameObject& root) {
        engine::ParticleSettings puff = engine::ParticleSettings::Smoke();
        puff.burstCount = 16;
        puff.spawnRadius = 0.6f;
        puff.startSizeMin = 0.6f;
        puff.startSizeMax = 1.0f;
        root.AddComponent<engine::ParticleEmitter>(puff).sortingOrder(34);
        EndsAfter(root, kSmokeSeconds);
    });
}

engine::Prefab BattleEffects::Explosion(TheEnumManager::POOL pool) {
    const Blast blast = BlastOf(pool);
    // The blast is captured by value because it is a local of Explosion, and the builder can run
    // after that call has returned.
    return engine::Prefab(NameOf(pool), [blast](engine::GameObject& root) {
        // A short flash in the middle, drawn as light. Kept small and not fully opaque: over a bright sky an
        // additive disc turns plain white and reads as a glitch rather than a blast.
        engine::ParticleSettings flash = engine::ParticleSettings::Explosion();
        // Three nearly still particles lasting at most 0.18 s, so the flash is over before the
        // first fire puff, which lives at least 0.35 s, has gone.
        flash.burstCount = 3;
        flash.speedMin = 0.0f;
        flash.speedMax = 0.3f;
        flash.lifetimeMin = 0.1f;
        flash.lifetimeMax = 0.18f;
        // For the boss blast this gives start sizes from 1.5 to 2.1.
        flash.startSizeMin = 1.0f * blast.size;
        flash.startSizeMax = 1.4f * blast.size;
        flash.endSizeScale = 1.8f;
        flash.colorOverLife = engine::Gradient(blast.core.WithAlpha(0.75f), blast.core.WithAlpha(0.0f));
        auto& glow = root.AddComponent<engine::ParticleEmitter>(flash);
        glow.blendMode(engine::BlendMode::Additive);
        // Front to back the blast is flash 38, fire 37, debris 36 and soot 35.
        glow.sortingOrder(38);

        // The body of the blast: solid puffs that swell and burn from the kind's colour down to soot, so the
        // explosion keeps its colour on any background.
        engine::GameObject& fire = engine::GameObject::Create("fire");
        fire.transform().SetParent(&root.transform(), false);
        engine::ParticleSettings body = engine::ParticleSettings::Explosion();
        body.burstCount = 18;
        body.spawnRadius = 0.35f * blast.size;
        // Speed grows with size so that the puffs spread in proportion: 1.2 to 3.6 for yellow, 1.8
        // to 5.4 for the boss.
        body.speedMin = 1.2f * blast.size;
        body.speedMax = 3.6f * blast.size;
        body.drag = 2.5f;
        body.lifetimeMin = 0.35f;
        body.lifetimeMax = 0.65f;
        body.startSizeMin = 0.6f * blast.size;
        body.startSizeMax = 1.05f * blast.size;
        body.endSizeScale = 2.0f;
        // The cold colour is given an alpha of 0.85 here because its own is zero; without that the
        // puffs would vanish at 65% of their life, before turning to soot.
        body.colorOverLife = engine::Gradient({{0.0f, blast.core},
                                               {0.3f, blast.hot},
                                               {0.65f, blast.cold.WithAlpha(0.85f)},
                                               {1.0f, engine::Color{0.25f, 0.22f, 0.22f, 0.0f}}});
        fire.AddComponent<engine::ParticleEmitter>(body).sortingOrder(37);

        engine::GameObject& debris = engine::GameObject::Create("debris");
        debris.transform().SetParent(&root.transform(), false);
        engine::ParticleSettings burst = engine::ParticleSettings::Explosion();
        burst.speedMax = 5.0f * blast.size;
        burst.startSizeMin = 0.12f * blast.size;
        burst.startSizeMax = 0.28f * blast.size;
        // Shards fall faster and spin, which makes them read as solid ice. Round debris gets no
        // spin, as turning a plain disc would not show.
        burst.gravity = blast.shape == engine::ParticleShape::Shard ? 10.0f : 4.0f;
        burst.angularSpeedMax = blast.shape == engine::ParticleShape::Shard ? 540.0f : 0.0f;
        burst.shape = blast.shape;
        burst.colorOverLife = engine::Gradient(blast.hot, blast.cold);
        debris.AddComponent<engine::ParticleEmitter>(burst).sortingOrder(36);

        // Soot that lingers and rises after the fire is gone.
        engine::GameObject& soot = engine::GameObject::Create("soot");
        soot.transform().SetParent(&root.transform(), false);
        engine::ParticleSettings smoke = engine::ParticleSettings::Smoke();
        smoke.burstCount = 6;
        smoke.spawnRadius = 0.4f * blast.size;
        // Negative gravity makes the soot drift upwards.
        smoke.gravity = -1.2f;
        smoke.startSizeMin = 0.5f * blast.size;
        smoke.startSizeMax = 0.8f * blast.size;
        smoke.lifetimeMin = 0.6f;
        // Stays below the 1.0 s of kExplosionSeconds, so the last soot has faded when the root is
        // hidden.
        smoke.lifetimeMax = 0.9f;
        smoke.endSizeScale = 1.8f;
        soot.AddComponent<engine::ParticleEmitter>(smoke).sortingOrder(35);
        EndsAfter(root, kExplosionSeconds);
    });
}

engine::Prefab BattleEffects::Blood() {
    return engine::Prefab("effect_blood", [](engine::GameObject& root) {
        root.AddComponent<engine::ParticleEmitter>(engine::ParticleSettings::Blood()).sortingOrder(30);
        EndsAfter(root, kBloodSeconds);
    });
}

engine::Prefab BattleEffects::Freeze() {
    return engine::Prefab("effect_freeze", [](engine::GameObject& root) {
        auto& ice = root.AddComponent<engine::SpriteRenderer>();
        // The block stands on the feet (its pivot), over the whole figure.
        ice.sprite(engine::Sprite::Find("ice_block"));
        ice.sortingOrder(28);
        // One order above the block, so the shards show in front of the ice.
        root.AddComponent<engine::ParticleEmitter>(engine::ParticleSettings::IceShards()).sortingOrder(29);
    });
}

engine::Prefab BattleEffects::FreezeBreak() {
    return engine::Prefab("effect_freeze_break", [](engine::GameObject& root) {
        // The same preset and order as the shards in Freeze, so the break looks like the same ice;
        // here a timer ends it.
        root.AddComponent<engine::ParticleEmitter>(engine::ParticleSettings::IceShards()).sortingOrder(29);
        EndsAfter(root, kFreezeBreakSeconds);
    });
}

engine::Prefab BattleEffects::BossAura() {
    return engine::Prefab("eff_boss", [](engine::GameObject& root) {
        // A glow rising from the feet, behind the figure, light rather than smoke.
        engine::ParticleSettings aura = engine::ParticleSettings::Smoke();
        // Keeps emitting at the rate below, since this effect has no timer of its own.
        aura.looping = true;
        aura.ratePerSecond = 14.0f;
        aura.burstCount = 4;
        aura.spawnRadius = 0.7f;
        aura.gravity = -2.5f;
        aura.startSizeMin = 0.3f;
        aura.startSizeMax = 0.6f;
        // Alpha climbs from 0 to 0.7 in the first quarter of a particle's life and falls back to
        // 0, so particles neither pop in nor out.
        aura.colorOverLife = engine::Gradient(
            {{0.0f, {1.0f, 0.35f, 0.2f, 0.0f}}, {0.25f, {1.0f, 0.4f, 0.15f, 0.7f}}, {1.0f, {0.6f, 0.1f, 0.6f, 0.0f}}});
        auto& glow = root.AddComponent<engine::ParticleEmitter>(aura);
        glow.blendMode(engine::BlendMode::Additive);
        glow.sortingOrder(-1);
    });
}

}  // namespace game
