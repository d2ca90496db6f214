/*
 * Puts sprites on the figure's item renderers and hands an item's sprite to a pooled loose piece
 * when it drops. Awake comes first: it fills the renderer slots from the rig and blanks what the
 * template drew. Init then draws the sprites of `equipment`, which has to be filled by that time.
 * The three drop methods share Drop and differ only in the flag, renderer, transform and setter
 * they pass to it.
 */
#include "battle/outfit/CharacterOutfit.hpp"

#include <string>

#include "battle/outfit/DropItem.hpp"
#include "battle/rig/CharacterRigInstance.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "foundation/ArmorData.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"
#include "foundation/WeaponData.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"

namespace game {

namespace {

// Empty names are the catalogue's way of saying "nothing drawn"; looking them up would only log.
CharacterOutfit::SpritePtr SpriteNamed(const std::string& name) {
    return name.empty() ? nullptr : engine::Sprite::Find(name);
}

void Show(engine::SpriteRenderer* renderer, CharacterOutfit::SpritePtr sprite) {
    if (renderer) renderer->sprite(std::move(sprite));
}

// Leaves the slot empty when the rig or the node is absent. Show and TransformOf both accept an
// empty slot, so their callers need no checks of their own.
void FillFromRig(engine::Ref<engine::SpriteRenderer>& slot, const CharacterRigInstance* rig, const char* node) {
    if (!slot && rig) {
        if (engine::SpriteRenderer* renderer = rig->Renderer(node))
            slot = engine::Ref<engine::SpriteRenderer>(renderer);
    }
}

engine::Transform* TransformOf(const engine::Ref<engine::SpriteRenderer>& renderer) {
    return renderer ? &renderer->transform() : nullptr;
}

}  // namespace

void CharacterOutfit::Awake() {
    const auto* rig = gameObject().GetComponent<CharacterRigInstance>();
    FillFromRig(_hat, rig, "hat");
    FillFromRig(_shield, rig, "shield");
    FillFromRig(_weapon, rig, "weapon");
    FillFromRig(_armor, rig, "armor");
    FillFromRig(_cloak, rig, "cloak");
    // Taken from the slots, so this has to follow the filling above; an item without a renderer
    // gets a null transform.
    m_tranHat = TransformOf(_hat);
    m_tranShield = TransformOf(_shield);
    m_tranWeapon = TransformOf(_weapon);

    SetArmor(nullptr);
    SetCloak(nullptr);
    SetHat(nullptr);
    SetShield(nullptr);
    // Init skips the mage's weapon too, so a staff cleared here would not be drawn again.
    if (eKindOfCharacter != TheEnumManager::KIND_OF_CHARACTER::enemy_magic) SetWeapon(nullptr);
}

void CharacterOutfit::OnDestroy() {
    m_tranHat = nullptr;
    m_tranShield = nullptr;
    m_tranWeapon = nullptr;
}

// An empty equipment slot leaves its renderer untouched instead of hiding it. This relies on the
// clearing in Awake; a second call after an item was taken away would leave the old sprite
// showing.
void CharacterOutfit::Init() {
    const Equipment& worn = equipment;
    if (eKindOfCharacter == TheEnumManager::KIND_OF_CHARACTER::character) {
        if (worn.hat) SetHat(SpriteNamed(worn.hat->sprIcon));
        if (worn.weapon) SetWeapon(SpriteNamed(worn.weapon->sprWeapon));
        if (worn.shield) SetShield(SpriteNamed(worn.shield->sprIcon));
        if (worn.armor) {
            SetArmor(SpriteNamed(worn.armor->sprArmor));
            SetCloak(SpriteNamed(worn.armor->sprCloak));
        }
        return;
    }
    if (worn.weapon && eKindOfCharacter != TheEnumManager::KIND_OF_CHARACTER::enemy_magic) {
        SetWeapon(SpriteNamed(worn.weapon->sprWeapon));
    }
    if (worn.shield) SetShield(SpriteNamed(worn.shield->sprIcon));
    if (worn.hat) SetHat(SpriteNamed(worn.hat->sprIcon));
}

void CharacterOutfit::SetWeapon(SpritePtr _spr) { Show(_weapon.get(), std::move(_spr)); }
void CharacterOutfit::SetArmor(SpritePtr _spr) { Show(_armor.get(), std::move(_spr)); }
void CharacterOutfit::SetCloak(SpritePtr _spr) { Show(_cloak.get(), std::move(_spr)); }
void CharacterOutfit::SetHat(SpritePtr _spr) { Show(_hat.get(), std::move(_spr)); }
void CharacterOutfit::SetShield(SpritePtr _spr) { Show(_shield.get(), std::move(_spr)); }

// The cached transform is a bare pointer that cannot tell whether its object still exists, so it
// is passed on only while the renderer reference is set.
void CharacterOutfit::DropHat() { Drop(bDropHat, _hat.get(), _hat ? m_tranHat : nullptr, &CharacterOutfit::SetHat); }

void CharacterOutfit::DropShield() {
    Drop(bDropShield, _shield.get(), _shield ? m_tranShield : nullptr, &CharacterOutfit::SetShield);
}

void CharacterOutfit::DropWeapon() {
    Drop(bDropWeapon, _weapon.get(), _weapon ? m_tranWeapon : nullptr, &CharacterOutfit::SetWeapon);
}

// The flag is set before the pool is asked, so an attempt that gets no piece also counts and is
// not repeated. The item on the figure is hidden in that case too.
void CharacterOutfit::Drop(bool& dropped, engine::SpriteRenderer* renderer, engine::Transform* from,
                           void (CharacterOutfit::*clear)(SpritePtr)) {
    if (dropped) return;
    dropped = true;

    TheObjectPoolingManager::PoolingObject* pool =
        TheObjectPoolingManager::Instance
            ? TheObjectPoolingManager::Instance->GetObjectPooling(TheEnumManager::POOL::drop_item)
            : nullptr;
    engine::GameObject* piece = pool ? pool->GetObject() : nullptr;
    if (piece) {
        objDroppingItem = engine::Ref<engine::GameObject>(piece);
        auto* loose = piece->GetComponent<DropItem>();
        // The sprite has to be copied before the setter at the end empties the renderer.
        if (loose) loose->SetSprite(renderer ? renderer->sprite() : nullptr);
        // A template without the item's renderer drops from the figure's root.
        const engine::Transform& origin = from ? *from : transform();
        piece->transform().position(origin.position());
        // The world scale includes the parents: a hat of local scale 1 on a figure scaled to 1.5
        // gives a piece of 1.5, so it keeps its size as it comes off.
        piece->transform().localScale(origin.lossyScale());
        // Activated only once it is in place: a reused piece still lies where it left the field,
        // and its Update would hide it again there.
        piece->SetActive(true);
        if (loose) loose->AddForce();
    }
    (this->*clear)(nullptr);
}

}  // namespace game
