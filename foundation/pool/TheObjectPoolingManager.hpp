#pragma once
// The battle scene's object pools: ready-made, inactive copies of a template, one pool per POOL key. A caller
// takes a free object, places and activates it, and deactivates it when done, which hands it back. Pools never
// shrink; when every object is in use the next request clones one more.
//
//   auto* pool = TheObjectPoolingManager::Instance->GetObjectPooling(TheEnumManager::POOL::effect_blood);
//   engine::GameObject* blood = pool->GetObject();
//   blood->transform().position(hitPoint);
//   blood->SetActive(true);

#include <deque>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Ref.hpp"
#include "foundation/TheEnumManager.hpp"

namespace game {

class TheObjectPoolingManager : public engine::Behaviour {
  public:
    struct PoolingObject {
        TheEnumManager::POOL ePoollingObject = TheEnumManager::POOL::effect_explosion_yellow;
        engine::Prefab objPrefab;
        /// The pooled objects; destroyed ones stay in the list (their Ref reads empty) and are skipped.
        std::vector<engine::Ref<engine::GameObject>> LIST_POOL;
        /// The initial count, plus one per object cloned on demand.
        int iTotalObject = 0;

        /// The first free object (inactive in the hierarchy, also when only its parent is inactive), returned as it
        /// was left: still inactive, wherever it was. When none is free, clones one more at HIDING_POS. nullptr only
        /// when the pool has no template.
        engine::GameObject* GetObject();
        /// Fills LIST_POOL with iTotalObject inactive clones at HIDING_POS.
        void Init();

      private:
        engine::GameObject* CloneInactive();
    };

    /// The pool manager of the running scene; nullptr when there is none.
    static inline TheObjectPoolingManager* Instance = nullptr;

    /// The pools. A deque, so that a pool handed out by GetObjectPooling stays where it is when pools are added.
    std::deque<PoolingObject> LIST_POOLING_OBECJT;
    /// Pools in use: the authored count when the manager is created, plus one per pool added.
    int iTotalObjectPooling = 0;

    /// Registers (when no live manager is registered) and fills every authored pool, in list order.
    void Awake() override;
    void OnDestroy() override;

    /// The first pool with this key among the pools in use; nullptr when there is none.
    PoolingObject* GetObjectPooling(TheEnumManager::POOL _objectPooling);
    /// Adds and fills a pool. An existing pool with the same key is not looked for, so the earlier one keeps
    /// answering GetObjectPooling.
    void CreateNewItemPool(TheEnumManager::POOL _pool, const engine::Prefab& _obj, int _number);
};

}  // namespace game
