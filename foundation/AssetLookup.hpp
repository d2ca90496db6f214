#pragma once
// Authored data names its sprites and templates as text. The systems that own them (rendering, the scene and
// prefab builders) register how a name becomes the real thing; until they do, nothing resolves.

#include <functional>
#include <string_view>

#include "engine/core/Prefab.hpp"

namespace engine {
class GameObject;
}

namespace game {

class AssetLookup {
  public:
    /// Gives the template registered under a name, or an empty prefab.
    using PrefabResolver = std::function<engine::Prefab(std::string_view name)>;
    /// Shows the named sprite on the object's image or sprite renderer; false when it could not.
    using SpriteAssigner = std::function<bool(engine::GameObject& target, std::string_view spriteName)>;

    static void SetPrefabResolver(PrefabResolver resolver);
    /// Empty prefab when no resolver is registered or the name is unknown (or empty).
    static engine::Prefab FindPrefab(std::string_view name);

    static void SetSpriteAssigner(SpriteAssigner assigner);
    /// False when no assigner is registered or it could not show the sprite.
    static bool AssignSprite(engine::GameObject& target, std::string_view spriteName);
};

}  // namespace game
