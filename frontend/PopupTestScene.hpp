#pragma once
// A scene for trying every popup by hand: the scene camera, the managers, the start logo and a board with one
// button per popup (PopupTestBoard). Its loading button reloads the "Menu" scene, so tests register this
// builder under that name.
//
//   engine::SceneManager::Register("PopupTest", game::BuildPopupTestScene);

namespace game {

void BuildPopupTestScene();

}  // namespace game
