#pragma once
// The sandbox's own vector art (sky, hills, ground, the figure's limbs, aiming dots). The item art comes from
// content/sprites; these shapes only dress the scene, so they live here rather than in the game's content.

#include <memory>
#include <string_view>

namespace engine {
class Sprite;
}

namespace spearstand::sandbox {

/// Adds the sandbox sprites ("sandbox_*") to the global sprite library; later calls do nothing.
void EnsureSandboxSprites();

/// A sprite by name from the global library (content sprites and the sandbox's own); nullptr when missing.
std::shared_ptr<const engine::Sprite> SpriteNamed(std::string_view name);

}  // namespace spearstand::sandbox
