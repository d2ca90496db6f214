#pragma once
// The builder of the "Gameplay" scene as far as the fight goes: the main camera, the long-lived managers, the
// pools the fight takes from, the ground and the battle controller with its play area and aiming dots. The
// controller clones the player's warrior, the background ("Bgs/bg_<n>") and the level of the player record's
// current level and mode when it starts ("Levels/Level_<n>", or "Levels/Level_Defaul" in nightmare and for a
// level without an asset), and its heads-up display (BattleHud). Enemies whose templates the battle does not have
// are left out with a log line.
//
//   engine::SceneManager::Register("Gameplay", [] { game::BuildGameplayScene(game::ManagersPrefab()); });
//
// Needs the "Levels/" and "Bgs/" loaders (LevelLoader::RegisterResourceLoader, BackgroundLibrary::RegisterResources).

namespace engine {
class Prefab;
}

namespace game {

/// World y of the battlefield's ground: the soles of a figure standing where the player stands.
inline constexpr float kGroundY = -4.9f;

/// `managers` builds the long-lived managers (the front end's managers prefab); the battle does not include the
/// front end, so the caller hands it in.
void BuildGameplayScene(const engine::Prefab& managers);

}  // namespace game
