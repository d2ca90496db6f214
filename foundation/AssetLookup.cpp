/*
 * Holds two process-wide callbacks, one finding prefabs by name and one putting sprites on
 * objects, and forwards each lookup to them.
 */
#include "foundation/AssetLookup.hpp"

#include <utility>

namespace game {

namespace {

// A function-local static is built on first use, so registering from another static initialiser
// works too.
AssetLookup::PrefabResolver& Prefabs() {
    static AssetLookup::PrefabResolver resolver;
    return resolver;
}

AssetLookup::SpriteAssigner& Sprites() {
    static AssetLookup::SpriteAssigner assigner;
    return assigner;
}

}  // namespace

void AssetLookup::SetPrefabResolver(PrefabResolver resolver) { Prefabs() = std::move(resolver); }

engine::Prefab AssetLookup::FindPrefab(std::string_view name) {
    if (name.empty() || !Prefabs()) return {};
    return Prefabs()(name);
}

void AssetLookup::SetSpriteAssigner(SpriteAssigner assigner) { Sprites() = std::move(assigner); }

bool AssetLookup::AssignSprite(engine::GameObject& target, std::string_view spriteName) {
    return Sprites() && Sprites()(target, spriteName);
}

}  // namespace game
