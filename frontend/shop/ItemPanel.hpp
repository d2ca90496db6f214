#pragma once
// One list of the equipment shop (weapons, shields, hats or armors) and the tab button that shows it. The list's
// container holds a hidden row template as its first child; Init clones it once per item of the player
// character's list for the kind, in catalogue order, so child i (from 1) is the row of item i - 1.
//
// The engine has no deep copy: the template is a prefab, and objSampleTrack is the hidden copy of it kept first.

#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"
#include "foundation/TheEnumManager.hpp"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct ItemPanel {
    /// weapon, shield, hat or outfit (armors).
    TheEnumManager::KIND_OF_ITEM eKindOfItem = TheEnumManager::KIND_OF_ITEM::weapon;
    /// May be empty.
    engine::Button* buCallPanel = nullptr;
    engine::GameObject* objPanel = nullptr;
    /// Container of the rows; its first child is the template.
    engine::Transform* mTranParent = nullptr;
    engine::GameObject* objSampleTrack = nullptr;
    /// What objSampleTrack was built from; every row is a fresh build of it.
    engine::Prefab rowTemplate;
    /// World position of the tab button when the list was first built.
    engine::Vector3 vOriginalPosButton{};

    /// Destroys the old rows (end of frame) and builds one per item.
    void Init();
    /// Shows or hides the list; the selected tab button sits 0.25 lower at full colour, the others dimmed.
    void Active(bool _active);

  private:
    // A rebuild (after a claimed offer) finds the selected button lowered; taking that as its place would sink
    // it a little further with every rebuild.
    bool buttonPlaced_ = false;
};

}  // namespace game
