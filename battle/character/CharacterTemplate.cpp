/*
 * Assembles the fighters' prefabs: each factory returns a builder that fills an empty root when
 * the prefab is instantiated. BuildFigure comes first among the figure's parts, adding rig, outfit
 * and animations, and the character behaviour follows with its catalogue record in DATA. Without a
 * rig the behaviour is left out, though scale, ground piece or waypoint groups may already be on
 * the root. Enemies are mirrored through a root scale of -1 in x, which their children inherit.
 * Catalogue records are looked up at instantiation, so TheWeaponManager must exist by then for
 * DATA to be filled.
 */
#include "battle/character/CharacterTemplate.hpp"

#include "battle/character/Character.hpp"
#include "battle/enemy/ArcherTemplateLoader.hpp"
#include "battle/enemy/EnemyArcher.hpp"
#include "battle/enemy/EnemyMagic.hpp"
#include "battle/enemy/EnemySoldier.hpp"
#include "battle/outfit/AnimationManager.hpp"
#include "battle/outfit/CharacterOutfit.hpp"
#include "battle/outfit/ItemText.hpp"
#include "battle/rig/CharacterRigBuilder.hpp"
#include "battle/rig/CharacterRigLibrary.hpp"
#include "battle/scene/BattleLayers.hpp"
#include "battle/weapon/TheCollider.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Gradient.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "foundation/EnumNames.hpp"
#include "foundation/TheWeaponManager.hpp"

namespace game {

namespace {
// The settings are captured by value, so the prefab can outlive the caller's copy. Order 35 puts
// the particles just beneath the shield bubble and the charge sparks, both at 36.
engine::Prefab Effect(std::string name, engine::ParticleSettings settings) {
    return engine::Prefab(std::move(name), [settings](engine::GameObject& root) {
        root.AddComponent<engine::ParticleEmitter>(settings).sortingOrder(35);
    });
}

// Soles stand this far below a figure's middle.
constexpr float kSoleDepth = 1.24f;
// Thickness also sets how far the piece is lowered, so changing it keeps the top edge at the
// soles.
constexpr float kGroundThickness = 0.3f;
constexpr float kGroundWidth = 1.6f;

// Returns nullptr when the rig cannot be built, and then no behaviour is added; callers that set
// further fields must check. DATA stays nullptr without a catalogue.
template <class Enemy>
Enemy* AddEnemy(engine::GameObject& root, const std::string& rigName, TheEnumManager::KIND_OF_CHARACTER kind) {
    // Mirrored by scale: a half turn about y would mirror the drawing but not the colliders.
    root.transform().localScale({-1.0f, 1.0f, 1.0f});
    if (!CharacterTemplate::BuildFigure(root, rigName, kind)) return nullptr;
    auto& enemy = root.AddComponent<Enemy>();
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    enemy.DATA = catalogue ? catalogue->GetCharacterData(kind) : nullptr;
    return &enemy;
}

// Adds a group for every style in the record, not just the template's own, because a level may
// pick another. The root must already be mirrored when this runs.
void BuildPathGroups(engine::GameObject& root, const ArcherTemplate& record) {
    for (const auto& [style, offsets] : record.paths) {
        EnemyArcher::AddPathGroup(root.transform(), EnemyArcher::PathGroupName(style), offsets);
    }
}

// Starts from the smoke preset, loops it, and fades each particle from the colour's own alpha to 0
// without changing hue: the shield glow goes from 0.5 to 0.
engine::ParticleSettings Glow(engine::Color color) {
    engine::ParticleSettings settings = engine::ParticleSettings::Smoke();
    settings.looping = true;
    settings.colorOverLife = engine::Gradient(color, color.WithAlpha(0.0f));
    return settings;
}

// The shield support: a see-through bubble over the whole figure, so a player sees at a glance that nothing gets
// through, with the glow inside it.
engine::Prefab ShieldBubble(engine::ParticleSettings glow) {
    return engine::Prefab("effect_shield_support", [glow](engine::GameObject& root) {
        root.AddComponent<engine::ParticleEmitter>(glow).sortingOrder(35);
        auto& bubble = root.AddComponent<engine::SpriteRenderer>();
        bubble.sprite(engine::Sprite::Find("shield_bubble"));
        // One above the glow's 35, so the bubble is drawn over it.
        bubble.sortingOrder(36);
    });
}
}  // namespace

// The rig is looked up before anything is added, so a failure leaves the root without any of these
// components. The character behaviour is the caller's job and comes after success.
bool CharacterTemplate::BuildFigure(engine::GameObject& root, const std::string& rigName,
                                    TheEnumManager::KIND_OF_CHARACTER kind) {
    auto rig = CharacterRigLibrary::Find(rigName);
    if (!rig) {
        engine::Log("character template " + rigName + ": no rig");
        return false;
    }
    CharacterRigInstance& figure = CharacterRigBuilder::Build(rig, root);
    root.AddComponent<CharacterOutfit>().eKindOfCharacter = kind;
    auto& animations = root.AddComponent<AnimationManager>();
    // A rig without an animator still gets its AnimationManager, but with no animator and no
    // animations assigned.
    if (engine::Animator* animator = figure.animator()) {
        animations.m_Animator = animator;
        if (animator->controller()) animations.LIST_ANIMATION = AnimationManager::ListFor(*animator->controller());
    }
    if (engine::GameObject* label = figure.Node("item_text")) ItemText::Build(*label);
    return true;
}

engine::Prefab CharacterTemplate::Player() {
    return engine::Prefab("character_player", [](engine::GameObject& root) {
        if (!BuildFigure(root, "character_player", TheEnumManager::KIND_OF_CHARACTER::character)) return;
        auto& player = root.AddComponent<Character>();
        const TheWeaponManager* catalogue = TheWeaponManager::Instance;
        player.DATA = catalogue ? catalogue->GetCharacterData(TheEnumManager::KIND_OF_CHARACTER::character) : nullptr;
        // These three are prefabs stored on the player; nothing of them appears in the scene until
        // they are instantiated. The charge marker below is instead a real child, made once with
        // the figure.
        player.objEffectSuperSupport = Effect("effect_super_support", Glow({1.0f, 0.8f, 0.2f, 0.8f}));
        player.objEffectShieldSupport = ShieldBubble(Glow({0.4f, 0.7f, 1.0f, 0.5f}));
        player.objEffectMoreBlood = Effect("effect_more_blood", Glow({0.3f, 1.0f, 0.4f, 0.8f}));
        // The charged double throw shows as sparks at the hand.
        if (engine::GameObject* hand = root.GetComponent<CharacterRigInstance>()->Node("attack_point")) {
            engine::GameObject& marker = engine::GameObject::Create("super_arrow");
            // Passing false keeps the marker's local pose, so it sits right on the hand node and
            // follows it through the throw.
            marker.transform().SetParent(&hand->transform(), false);
            marker.AddComponent<engine::ParticleEmitter>(Glow({1.0f, 0.9f, 0.3f, 0.9f})).sortingOrder(36);
            player.objEffectSuperArrow = &marker;
        }
    });
}

// The piece's centre lies at -1.24 - 0.15 = -1.39, which puts its top edge at -1.24, level with
// the soles. Collider and picture share one object, so moving it moves both.
void CharacterTemplate::BuildGroundPiece(engine::GameObject& root) {
    engine::GameObject& ground = engine::GameObject::Create("ground");
    ground.transform().SetParent(&root.transform(), false);
    ground.transform().localPosition({0.0f, -kSoleDepth - kGroundThickness * 0.5f, 0.0f});
    ground.layer(BattleLayers::kGround);
    ground.AddComponent<engine::BoxCollider2D>().size({kGroundWidth, kGroundThickness});
    ground.AddComponent<TheCollider>(TheEnumManager::COLLIDER::is_enemy_ground);
    auto& art = ground.AddComponent<engine::SpriteRenderer>();
    art.sprite(engine::Sprite::Find("enemy_ground"));
    // Drawn behind anything at order 0 or above.
    art.sortingOrder(-1);
}

// The name is resolved right away, so an unknown one gives an empty prefab instead of failing at
// instantiation. The record is copied into the builder, which therefore does not depend on the
// loader's storage.
engine::Prefab CharacterTemplate::Archer(std::string_view name) {
    const ArcherTemplate* record = ArcherTemplateLoader::Find(name);
    if (!record) return {};
    return engine::Prefab(std::string(name), [copy = *record](engine::GameObject& root) {
        // Mirrored before the waypoint groups are added, which cancel the mirroring for themselves.
        root.transform().localScale({-1.0f, 1.0f, 1.0f});
        BuildGroundPiece(root);
        BuildPathGroups(root, copy);
        // The template's name doubles as the rig's name. AddEnemy sets the same mirrored scale
        // again, which changes nothing.
        EnemyArcher* archer = AddEnemy<EnemyArcher>(root, copy.name, TheEnumManager::KIND_OF_CHARACTER::enemy_archer);
        if (archer) {
            // The template's own style and speed are set only on a built archer; without a rig the
            // ground piece and waypoint groups remain alone.
            archer->eArcherMoveStyle = copy.eArcherMoveStyle;
            archer->eMoveSpeed = copy.eMoveSpeed;
        }
    });
}

// Gets no waypoint groups. The mirroring happens inside AddEnemy, after the ground piece is
// attached, which is fine because the piece is centred on x = 0 and a child follows its parent's
// scale anyway.
engine::Prefab CharacterTemplate::Magic() {
    return engine::Prefab("enemy_magic", [](engine::GameObject& root) {
        BuildGroundPiece(root);
        AddEnemy<EnemyMagic>(root, "enemy_magic", TheEnumManager::KIND_OF_CHARACTER::enemy_magic);
    });
}

// Takes the same steps as AddEnemy, but without a ground piece under the feet.
engine::Prefab CharacterTemplate::Soldier() {
    return engine::Prefab("enemy_soldier", [](engine::GameObject& root) {
        // Mirrored by scale: a half turn about y would mirror the drawing but not the colliders.
        root.transform().localScale({-1.0f, 1.0f, 1.0f});
        if (!BuildFigure(root, "enemy_soldier", TheEnumManager::KIND_OF_CHARACTER::enemy_soldier)) return;
        auto& soldier = root.AddComponent<EnemySoldier>();
        const TheWeaponManager* catalogue = TheWeaponManager::Instance;
        soldier.DATA =
            catalogue ? catalogue->GetCharacterData(TheEnumManager::KIND_OF_CHARACTER::enemy_soldier) : nullptr;
    });
}

}  // namespace game
