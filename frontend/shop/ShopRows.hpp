#pragma once
// Builds the equipment shop's lists: the scroll view named after its kind ("Panel_weapon", "Panel_Shield",
// "Panel_hat", "Panel_outfit", ...), its content lined up left to right with the hidden row template first, and
// the row templates of the four kinds (icon, name, stat, bonus, price or equip button, rays behind the
// equipped item, buy frame, remove button). Canvas units; nothing here knows the rules of a row.

#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"
#include "foundation/TheEnumManager.hpp"
#include "frontend/shop/ItemPanel.hpp"

namespace engine {
class GameObject;
}

namespace game {

struct ShopRows {
    static constexpr engine::Vector2 kRowSize{250.0f, 430.0f};
    static constexpr float kRowSpacing = 22.0f;

    /// The row template of a kind, as cloned by ItemPanel::Init.
    static engine::Prefab RowTemplate(TheEnumManager::KIND_OF_ITEM kind);
    /// A list panel `panelName` (shown while its tab is selected) under `parent`, holding the scroll view
    /// `scrollName` of `size`; returns the ItemPanel with everything but the tab button set.
    static ItemPanel BuildList(engine::GameObject& parent, const std::string& panelName, const std::string& scrollName,
                               TheEnumManager::KIND_OF_ITEM kind, engine::Vector2 position, engine::Vector2 size);
};

}  // namespace game
