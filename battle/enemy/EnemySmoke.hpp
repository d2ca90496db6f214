#pragma once
// The puff of smoke an archer or a mage appears in, taken from its pool.

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "foundation/TheEnumManager.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"

namespace game {

/// Shows a pooled smoke puff at `at` (world units); nullptr when the pool is missing or empty.
inline engine::GameObject* ShowSmoke(engine::Vector2 at) {
    TheObjectPoolingManager* pools = TheObjectPoolingManager::Instance;
    auto* pool = pools ? pools->GetObjectPooling(TheEnumManager::POOL::effect_smock) : nullptr;
    engine::GameObject* smoke = pool ? pool->GetObject() : nullptr;
    if (!smoke) return nullptr;
    smoke->transform().position({at.x, at.y, 0.0f});
    smoke->SetActive(true);
    return smoke;
}

}  // namespace game
