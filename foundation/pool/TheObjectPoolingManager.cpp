/*
 * Reuses scene objects instead of cloning one for every use. Awake fills each configured pool with
 * inactive clones; a caller finds a pool by key and asks it for an object. Being inactive is what
 * marks an object as free, so deactivating it is how it returns to the pool, and a pool with none
 * free grows by one.
 */
#include "foundation/pool/TheObjectPoolingManager.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "foundation/EnumNames.hpp"
#include "foundation/GameMath.hpp"

namespace game {

engine::GameObject* TheObjectPoolingManager::PoolingObject::CloneInactive() {
    engine::GameObject* clone = engine::Instantiate(objPrefab, engine::Vector3(GameMath::HIDING_POS), {});
    if (clone) clone->SetActive(false);
    return clone;
}

// The object comes back still inactive. The caller must activate it before asking again, or the
// next call can return the same one.
engine::GameObject* TheObjectPoolingManager::PoolingObject::GetObject() {
    // Clamps the count at 0 before the unsigned cast, since a negative value would become huge,
    // and caps it at the list's real size.
    const auto inUse = std::min<std::size_t>(static_cast<std::size_t>(std::max(iTotalObject, 0)), LIST_POOL.size());
    for (std::size_t i = 0; i < inUse; ++i) {
        engine::GameObject* object = LIST_POOL[i].get();
        // An object destroyed this frame still exists until the frame ends; handing it out would lose it at once.
        if (object && !object->destroyPending() && !object->activeInHierarchy()) return object;
    }
    engine::GameObject* clone = CloneInactive();
    if (!clone) {
        engine::Log("POOL: no template for " + std::string(ToName(ePoollingObject)));
        return nullptr;
    }
    LIST_POOL.emplace_back(clone);
    ++iTotalObject;
    return clone;
}

void TheObjectPoolingManager::PoolingObject::Init() {
    LIST_POOL.clear();
    LIST_POOL.reserve(static_cast<std::size_t>(std::max(iTotalObject, 0)));
    // Without a template the entries are empty; GetObject skips them.
    for (int i = 0; i < iTotalObject; ++i) LIST_POOL.emplace_back(CloneInactive());
}

void TheObjectPoolingManager::Awake() {
    // A manager already marked for destruction gives way to the new one.
    if (!Instance || Instance->gameObject().destroyPending()) Instance = this;
    iTotalObjectPooling = static_cast<int>(LIST_POOLING_OBECJT.size());
    for (PoolingObject& pool : LIST_POOLING_OBECJT) pool.Init();
}

void TheObjectPoolingManager::OnDestroy() {
    // After such a handover the old manager is no longer Instance, so its late OnDestroy leaves
    // the new registration alone.
    if (Instance == this) Instance = nullptr;
}

TheObjectPoolingManager::PoolingObject* TheObjectPoolingManager::GetObjectPooling(TheEnumManager::POOL _objectPooling) {
    const auto inUse =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(iTotalObjectPooling, 0)), LIST_POOLING_OBECJT.size());
    for (std::size_t i = 0; i < inUse; ++i) {
        if (LIST_POOLING_OBECJT[i].ePoollingObject == _objectPooling) return &LIST_POOLING_OBECJT[i];
    }
    return nullptr;
}

// Lookup returns the first match, so a second pool under an existing key would never be found.
void TheObjectPoolingManager::CreateNewItemPool(TheEnumManager::POOL _pool, const engine::Prefab& _obj, int _number) {
    PoolingObject pool;
    pool.ePoollingObject = _pool;
    pool.objPrefab = _obj;
    pool.iTotalObject = _number;
    // Clones are made before the pool is listed, so it is filled by the time a lookup can reach
    // it.
    pool.Init();
    LIST_POOLING_OBECJT.push_back(std::move(pool));
    ++iTotalObjectPooling;
}

}  // namespace game
