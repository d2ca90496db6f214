#pragma once
// The builder of the "Menu" scene while the real main menu is still to come: the scene camera, the managers,
// the start logo and a board with one button per popup (PopupTestBoard).
//
//   engine::SceneManager::Register("Menu", game::BuildMenuScene);

namespace game {

void BuildMenuScene();

}  // namespace game
