#pragma once
// The "managers" template that every scene instantiates: the long-lived managers, each on its own child object —
// the data manager, the catalogue holder, the popup manager with its canvas and windows, the sound and music
// managers and the native bridge "ASSDK". The first copy survives scene changes; in a later copy each manager
// finds its registered twin and removes its own object, so entering a scene again never doubles a manager.
//
//   engine::Instantiate(game::ManagersPrefab());

#include "engine/core/Prefab.hpp"

namespace game {

/// The template. The sounds and sprites its managers name load through the loaders the boot registered
/// (GameContent).
engine::Prefab ManagersPrefab();

}  // namespace game
