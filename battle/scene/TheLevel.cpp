/*
 * Runs a level from its enemy list to its result. Awake prepares the list, Start announces the
 * level and calls Play, and Play starts the IePlay coroutine that activates the listed enemies in
 * order. Meanwhile death events lower a counter that IePlay sets from the list size, and that
 * counter decides the win. Arrow events keep a separate list, which CheckArrowAlive reads to tell
 * whether a weapon is still in flight.
 */
#include "battle/scene/TheLevel.hpp"

#include <algorithm>
#include <string>

#include "battle/character/CharacterBase.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "battle/weapon/Arrow.hpp"
#include "battle/weapon/TheCollider.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Random.hpp"
#include "foundation/CharacterData.hpp"
#include "foundation/GameMath.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "frontend/SceneLinks.hpp"

namespace game {

void TheLevel::Awake() {
    if (!Instance) Instance = this;
    m_tran = &transform();
    LIST_ARROW_IN_GAMEPLAY.clear();
    if (isDefaul) {
        CreateLevel();
    } else {
        iTOTAL_ENEMY = m_tran->childCount();
    }
}

// Clears the registration only if it is its own, so destroying a second level leaves the
// registered one in place.
void TheLevel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Each subscription is undone in OnDisable with the same object and method pair; keep the two
// lists matched when adding an event.
void TheLevel::OnEnable() {
    TheEventManager::OnCharacterDie.Subscribe({this, &TheLevel::HandeOnCharacterDie});
    TheEventManager::OnNewArrow.Subscribe({this, &TheLevel::HandleOnNewArrow});
    TheEventManager::OnDestroyArrow.Subscribe({this, &TheLevel::HandleOnDestroyArrow});
}

void TheLevel::OnDisable() {
    TheEventManager::OnCharacterDie.Unsubscribe({this, &TheLevel::HandeOnCharacterDie});
    TheEventManager::OnNewArrow.Unsubscribe({this, &TheLevel::HandleOnNewArrow});
    TheEventManager::OnDestroyArrow.Unsubscribe({this, &TheLevel::HandleOnDestroyArrow});
}

// The two events bracket the setup: OnStartLevel goes out before anything runs, OnLoadLevelDone
// once the enemy coroutine is started and the status is set to playing.
void TheLevel::Start() {
    TheEventManager::PostGameEvent_OnStartLevel();
    const int level = GameMath::CurrentLevel();
    engine::Log("LEVEL: " + std::to_string(level));
    if (level == 1) {
        engine::Log("tutorial");
        if (PopupLink* popups = PopupLink::Instance) popups->ShowPopup(PopupKind::tutorial);
    }
    Play();
    TheEventManager::PostGameEvent_OnLoadLevelDone();
}

// Leaves LIST_ENEMY as it is when there is no catalogue or no enemy record. A draw that yields no
// usable character is not repeated, so 5 draws with one skipped give 4 enemies; IePlay counts the
// list, not the draws, so the win still matches.
void TheLevel::CreateLevel() {
    engine::Log("*** RANDOM LEVEL ***");
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    if (!catalogue) return;
    const auto& records = catalogue->LIST_CHARACTER_DATA();
    const bool anyEnemy =
        std::any_of(records.begin(), records.end(), [](const CharacterData& record) { return !record.IsPlayer(); });
    // Drawing again while the draw is the player would never end without an enemy record.
    if (!anyEnemy) return;
    const int count = GameMath::GetNumberEnemyEachLevel();
    for (int n = 0; n < count; ++n) {
        const CharacterData* record = nullptr;
        do {
            record =
                &records[static_cast<std::size_t>(engine::Random::RangeInt(0, static_cast<int>(records.size()) - 1))];
        } while (record->IsPlayer());
        // A kind the battle has no template for yet is skipped without cloning an empty template.
        const engine::Prefab prefab = record->GetPrefab();
        engine::GameObject* enemy =
            prefab ? engine::Instantiate(prefab, {HIDE_POS.x, HIDE_POS.y, 0.0f}, engine::Quaternion::identity())
                   : nullptr;
        // Holds just the latest draw and is overwritten on every pass; LIST_ENEMY is what keeps
        // the enemies.
        _objEnemy = enemy;
        auto* character = enemy ? enemy->GetComponent<CharacterBase>() : nullptr;
        if (!character) {
            if (enemy) engine::Destroy(enemy);
            continue;
        }
        LIST_ENEMY.emplace_back(character);
        enemy->SetActive(false);
    }
}

void TheLevel::Play() {
    _waitToApearEnemy = GameMath::CurrentMode() == TheEnumManager::GAME_MODE::nightmare ? kNightmareDelaySeconds
                                                                                        : kCampaignDelaySeconds;
    StartCoroutine(IePlay(_waitToApearEnemy));
    if (MainCode_Gameplay* controller = MainCode_Gameplay::Instance) {
        controller->GAME_MANAGER.SetStatus(GameManager::GAME_STATUS::playing);
    }
}

engine::Routine TheLevel::IePlay(float _wait) {
    co_await engine::WaitForSeconds{kFirstEnemySeconds};
    // Replaces the child count taken in Awake, and starts the win counter from the same number the
    // loop runs over.
    iTOTAL_ENEMY = static_cast<int>(LIST_ENEMY.size());
    iCountTotalEnemyOnGameplay = iTOTAL_ENEMY;
    // While the field is full the loop waits without advancing i, so the enemy due next is delayed
    // rather than skipped and the order of the list holds.
    for (int i = 0; i < iTOTAL_ENEMY; ++i) {
        while (CountEnemyOnGameplay() >= kMaxEnemiesOut) co_await engine::WaitForSeconds{kFullFieldRetrySeconds};
        ++_countEnemy;
        CharacterBase* enemy = LIST_ENEMY[static_cast<std::size_t>(i)].get();
        if (enemy) {
            enemy->gameObject().SetActive(true);
            // Set before Init, so the flag is already in place when the boss sets itself up.
            if (i == iTOTAL_ENEMY - 1 && GameMath::IsBossLevel()) enemy->IsBoss = true;
            enemy->Init();
        }
        if (MainCode_Gameplay* controller = MainCode_Gameplay::Instance) {
            // Counts entries brought out, not kills: the third of ten sets the bar to 0.3, and the
            // last one fills it.
            controller->m_EnemyBar.SetFillmount(static_cast<float>(i + 1) / static_cast<float>(iTOTAL_ENEMY));
        }
        co_await engine::WaitForSeconds{_wait};
    }
}

// Counts by active state rather than by deaths, so an enemy holds its place on the field until its
// object is deactivated or gone.
int TheLevel::CountEnemyOnGameplay() {
    _sum = 0;
    const int total = std::min(iTOTAL_ENEMY, static_cast<int>(LIST_ENEMY.size()));
    for (int i = 0; i < total; ++i) {
        const CharacterBase* enemy = LIST_ENEMY[static_cast<std::size_t>(i)].get();
        if (enemy && enemy->gameObject().activeInHierarchy()) ++_sum;
    }
    return _sum;
}

// An arrow whose collider no longer carries the is_weapon tag stops counting here even while its
// entry stays in the list.
bool TheLevel::CheckArrowAlive() const {
    return std::any_of(LIST_ARROW_IN_GAMEPLAY.begin(), LIST_ARROW_IN_GAMEPLAY.end(), [](const auto& entry) {
        const Arrow* arrow = entry.get();
        return arrow && arrow->_thisCollider &&
               arrow->_thisCollider->eCollider == TheEnumManager::COLLIDER::is_weapon &&
               arrow->gameObject().activeInHierarchy();
    });
}

// The player's death ends the game without touching the enemy counter. For enemies the test is for
// exactly zero, so with three enemies the win is posted by the third death.
void TheLevel::HandeOnCharacterDie(CharacterBase& _character) {
    if (_character.IsPlayer()) {
        TheEventManager::PostGameEvent_OnGameOver();
        return;
    }
    --iCountTotalEnemyOnGameplay;
    if (iCountTotalEnemyOnGameplay == 0) TheEventManager::PostGameEvent_OnGameWin();
}

void TheLevel::HandleOnNewArrow(Arrow& _arrow) { LIST_ARROW_IN_GAMEPLAY.emplace_back(&_arrow); }

// Erases just the first match, so an arrow entered twice keeps one entry until its next removal;
// an arrow not in the list changes nothing.
void TheLevel::HandleOnDestroyArrow(Arrow& _arrow) {
    const auto found = std::find_if(LIST_ARROW_IN_GAMEPLAY.begin(), LIST_ARROW_IN_GAMEPLAY.end(),
                                    [&](const auto& entry) { return entry.get() == &_arrow; });
    if (found != LIST_ARROW_IN_GAMEPLAY.end()) LIST_ARROW_IN_GAMEPLAY.erase(found);
}

}  // namespace game
