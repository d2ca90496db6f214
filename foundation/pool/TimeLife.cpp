/*
 * Awake works out both possible waits once, and every OnEnable starts a coroutine that sleeps for
 * one of them and then deactivates or destroys the object, as eActive says.
 */
#include "foundation/pool/TimeLife.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Time.hpp"

namespace game {

void TimeLife::Awake() {
    _thisGameObject = &gameObject();
    _wait = fTimelife;
    // With fTimelife 2 and a time scale of 1.5 this stores 3; later scale changes do not alter it.
    _waitScale = fTimelife * engine::Time::timeScale();
}

void TimeLife::OnEnable() { StartCoroutine(IeTimeLife()); }

engine::Routine TimeLife::IeTimeLife() {
    co_await engine::WaitForSeconds{bUnscaleTime ? _waitScale : _wait};
    if (eActive == ACTIVE::ACTIVE) {
        _thisGameObject->SetActive(false);
    } else {
        engine::Destroy(_thisGameObject);
    }
}

}  // namespace game
