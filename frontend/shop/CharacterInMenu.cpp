/*
 * Dresses the menu figure from the player record and makes it throw at intervals. Awake fills the
 * renderer slots, so it has to come before a redraw; Start draws the first outfit, and later
 * redraws arrive through the event subscription held between OnEnable and OnDisable. Each redraw
 * goes from an entry in the record, through the catalogue, to a sprite name and then to a
 * renderer.
 */
#include "frontend/shop/CharacterInMenu.hpp"

#include <string>

#include "battle/outfit/AnimationManager.hpp"
#include "battle/rig/CharacterRigInstance.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "foundation/ArmorData.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "foundation/WeaponData.hpp"
#include "persistence/TheDataManager.hpp"

namespace game {

namespace {

constexpr engine::Vector3 kParked{1000.0f, 1000.0f, 1000.0f};

// A slot that is already set keeps its renderer. Without a rig or a matching node the slot stays
// empty, which both Draw and HandleChangeOutfit accept.
void FromRig(engine::Ref<engine::SpriteRenderer>& slot, const CharacterRigInstance* rig, const char* node) {
    if (slot || !rig) return;
    if (engine::SpriteRenderer* renderer = rig->Renderer(node)) slot = engine::Ref<engine::SpriteRenderer>(renderer);
}

void Draw(const engine::Ref<engine::SpriteRenderer>& slot, const std::string& spriteName) {
    // An empty name is the catalogue's "nothing drawn".
    if (slot && !spriteName.empty()) slot->sprite(engine::Sprite::Find(spriteName));
}

}  // namespace

void CharacterInMenu::Awake() {
    const auto* rig = gameObject().GetComponent<CharacterRigInstance>();
    FromRig(_shield, rig, "shield");
    FromRig(_hat, rig, "hat");
    FromRig(_weapon, rig, "weapon");
    FromRig(_armor, rig, "armor");
    FromRig(_cloak, rig, "cloak");
    InvokeRepeating("PlayAnimationThrow", kFirstThrowSeconds, kThrowEverySeconds, [this] { PlayAnimationThrow(); });
    // Has to be read while the figure still stands at its scene place; read after parking, it
    // would make the parking spot the place to return to.
    vOriginalPos = transform().position();
}

// A change announced before the figure was enabled is not heard, so the first drawing cannot wait
// for the event.
void CharacterInMenu::Start() { HandleChangeOutfit(); }

void CharacterInMenu::OnEnable() {
    TheEventManager::OnChangeOutfit.Subscribe({this, &CharacterInMenu::HandleChangeOutfit});
}

void CharacterInMenu::OnDisable() {
    TheEventManager::OnChangeOutfit.Unsubscribe({this, &CharacterInMenu::HandleChangeOutfit});
}

void CharacterInMenu::HandleChangeOutfit() {
    // Clearing comes first, so an item taken off, or one whose lookup fails below, leaves no old
    // image behind.
    for (auto* slot : {&_shield, &_hat, &_weapon, &_armor, &_cloak}) {
        if (*slot) (*slot)->sprite(nullptr);
    }
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    if (!catalogue || !TheDataManager::Instance) return;
    const ThePlayerData& record = TheDataManager::Instance->THE_DATA_PLAYER;
    if (const WeaponData* weapon = catalogue->GetWeapon(record.WEAPON_IN_USE)) Draw(_weapon, weapon->sprWeapon);
    if (const ShieldData* shield = catalogue->GetShield(record.SHIELD_IN_USE)) Draw(_shield, shield->sprIcon);
    if (const HatData* hat = catalogue->GetHat(record.HAT_N_USE)) Draw(_hat, hat->sprIcon);
    // One armor entry supplies two images; when its cloak name is empty, the cloak stays cleared.
    if (const ArmorData* armor = catalogue->GetArmor(record.CURRENT_ARMOR)) {
        Draw(_armor, armor->sprArmor);
        Draw(_cloak, armor->sprCloak);
    }
}

void CharacterInMenu::PlayAnimationThrow() {
    auto* animations = gameObject().GetComponent<AnimationManager>();
    if (!animations) return;
    if (AnimationManager::UnitAni* entry = animations->GetAnimation("throw")) entry->Play();
}

// Only the position changes and the subscription stays, so an outfit changed while the figure is
// parked is already drawn when it returns.
void CharacterInMenu::Active(bool _active) { transform().position(_active ? vOriginalPos : kParked); }

}  // namespace game
