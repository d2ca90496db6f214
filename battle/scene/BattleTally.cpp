#include "battle/scene/BattleTally.hpp"

#include "battle/character/CharacterBase.hpp"
#include "battle/weapon/Arrow.hpp"
#include "foundation/TheEventManager.hpp"

namespace game {

void BattleTally::Awake() {
    if (!Instance) Instance = this;
}

void BattleTally::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BattleTally::OnEnable() { TheEventManager::OnNewArrow.Subscribe({this, &BattleTally::HandleOnNewArrow}); }

void BattleTally::OnDisable() { TheEventManager::OnNewArrow.Unsubscribe({this, &BattleTally::HandleOnNewArrow}); }

void BattleTally::HandleOnNewArrow(Arrow& _arrow) {
    const CharacterBase* thrower = _arrow._CharacterOwner.get();
    if (thrower && thrower->IsPlayer()) ++throws;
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
