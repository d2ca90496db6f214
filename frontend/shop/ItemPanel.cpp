/*
 * Fills one shop list from the player character's catalogue and switches it, together with its tab
 * button, between shown and hidden. Init records the button's resting place, clears the old rows
 * and picks the row type for the kind. Active places the button relative to that record, so Init
 * has to run first; otherwise the button would go to the zero position.
 */
#include "frontend/shop/ItemPanel.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "foundation/CharacterData.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "frontend/shop/ShopTrackArmor.hpp"
#include "frontend/shop/ShopTrackHat.hpp"
#include "frontend/shop/ShopTrackShield.hpp"
#include "frontend/shop/ShopTrackWeapon.hpp"

namespace game {

namespace {

using KIND = TheEnumManager::KIND_OF_ITEM;

constexpr float kSelectedDrop = 0.25f;
constexpr float kOutfitContainerX = 741.0f;
constexpr engine::Color kUnselected{0.9f, 0.9f, 0.9f, 0.9f};

// Row is the component looked up on each new row, and Item is the catalogue entry passed to its
// Setup. A failed instantiation ends the list early.
template <class Row, class Item>
void BuildRows(const std::vector<Item>& items, const engine::Prefab& prefab, engine::Transform& parent) {
    for (Item item : items) {
        engine::GameObject* row = engine::Instantiate(prefab, &parent);
        if (!row) return;
        row->transform().localScale({1.0f, 1.0f, 1.0f});
        row->transform().localPosition({});
        row->SetActive(true);
        if (auto* track = row->GetComponent<Row>()) track->Setup(item);
    }
}

}  // namespace

void ItemPanel::Init() {
    if (buCallPanel && !buttonPlaced_) {
        vOriginalPosButton = buCallPanel->gameObject().transform().position();
        buttonPlaced_ = true;
    }
    if (objSampleTrack) objSampleTrack->SetActive(false);
    if (!mTranParent) return;
    // Children go at the end of the frame; the new rows come after them and the template stays first.
    const std::vector<engine::Transform*> children = mTranParent->children();
    // Starting at 1 spares the template: of the children template, a, b only a and b go. Until the
    // frame ends, old and new rows stand side by side in the container, so a row's index matches
    // its item only after that.
    for (std::size_t i = 1; i < children.size(); ++i) engine::Destroy(&children[i]->gameObject());
    const CharacterData* player =
        TheWeaponManager::Instance
            ? TheWeaponManager::Instance->GetCharacterData(TheEnumManager::KIND_OF_CHARACTER::character)
            : nullptr;
    // The old rows are already marked for destruction here, so without a catalogue the list ends
    // up with just its template.
    if (!player || !rowTemplate) return;
    switch (eKindOfItem) {
        case KIND::weapon:
            BuildRows<ShopTrackWeapon>(player->_LIST_CONFIG_WEAPON, rowTemplate, *mTranParent);
            break;
        case KIND::shield:
            BuildRows<ShopTrackShield>(player->LIST_CONFIG_SHIELD, rowTemplate, *mTranParent);
            break;
        case KIND::hat:
            BuildRows<ShopTrackHat>(player->LIST_CONFIG_HAT, rowTemplate, *mTranParent);
            break;
        case KIND::outfit: {
            BuildRows<ShopTrackArmor>(player->LIST_CONFIG_ARMOR, rowTemplate, *mTranParent);
            const engine::Vector3 at = mTranParent->position();
            // This is a world x, unlike the local x that SetPosition writes. Each rebuild of the
            // armor list sets it again.
            mTranParent->position({kOutfitContainerX, at.y, at.z});
            break;
        }
        default:
            break;
    }
}

void ItemPanel::Active(bool _active) {
    if (objPanel) objPanel->SetActive(_active);
    if (!buCallPanel) return;
    engine::Transform& button = buCallPanel->gameObject().transform();
    // Working from the recorded place keeps repeated calls from adding up: a button recorded at y
    // 2.0 goes to 1.75 however often it is selected, and back to 2.0 when another tab is chosen.
    engine::Vector3 at = vOriginalPosButton;
    if (_active) at.y -= kSelectedDrop;
    button.position(at);
    if (auto* image = buCallPanel->GetComponent<engine::Image>()) {
        image->color(_active ? engine::Color::white() : kUnselected);
    }
}

}  // namespace game
