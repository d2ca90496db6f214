#pragma once
// The builder of the "Menu" scene, the game's front door: the scene camera, the long-lived managers, the
// world behind the menu with the character preview (MenuStage), and the menu canvas with its top bar, the
// player's stats, the five tabs and their contents (MenuTabs), the hints and the video offer, all handed to
// the menu controller MainCode_Menu.
//
//   engine::SceneManager::Register("Menu", game::BuildMenuScene);

namespace game {

void BuildMenuScene();

}  // namespace game
