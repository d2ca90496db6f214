/*
 * Turns battle events into counters on one registered instance: a launch arrives through the
 * OnNewArrow subscription held while the component is enabled, a hit through the static Count,
 * which forwards to Instance and drops the hit when none is registered.
 */
#include "battle/scene/BattleTally.hpp"

#include <algorithm>

#include "battle/weapon/Arrow.hpp"
#include "engine/core/GameObject.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"

namespace game {

void BattleTally::Awake() {
    if (!Instance) Instance = this;
}

// Clears the pointer just when it is this object's own, so a second tally's destruction leaves the
// registered one in place.
void BattleTally::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BattleTally::OnEnable() { TheEventManager::OnNewArrow.Subscribe({this, &BattleTally::HandleOnNewArrow}); }

void BattleTally::OnDisable() { TheEventManager::OnNewArrow.Unsubscribe({this, &BattleTally::HandleOnNewArrow}); }

void BattleTally::HandleOnNewArrow(Arrow& _arrow) {
    // The launch is announced before the projectile learns its thrower, so the player's weapons are told by the
    // pool they come from.
    TheObjectPoolingManager* pools = TheObjectPoolingManager::Instance;
    auto* pool = pools ? pools->GetObjectPooling(TheEnumManager::POOL::main_character_weapon) : nullptr;
    if (!pool) return;
    const engine::GameObject* object = &_arrow.gameObject();
    // Identity decides, not type: an arrow whose object is absent from the player's pool leaves
    // throws unchanged.
    if (std::any_of(pool->LIST_POOL.begin(), pool->LIST_POOL.end(),
                    [object](const auto& pooled) { return pooled.get() == object; })) {
        ++throws;
    }
}

void BattleTally::Count(HIT _hit) {
    BattleTally* tally = Instance;
    if (!tally) return;
    switch (_hit) {
        case HIT::body:
            ++tally->body;
            break;
        case HIT::headshot:
            ++tally->headshot;
            break;
        case HIT::hat:
            ++tally->hat;
            break;
        case HIT::shield:
            ++tally->shield;
            break;
        case HIT::weapon:
            ++tally->weapon;
            break;
        case HIT::fireball:
            ++tally->fireball;
            break;
    }
}

}  // namespace game
