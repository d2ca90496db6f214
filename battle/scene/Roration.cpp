/*
 * Keeps its own angle, starting from zero, and overwrites the target's whole rotation.
 */
#include "battle/scene/Roration.hpp"

#include "engine/core/Transform.hpp"

namespace game {

void Roration::Update() {
    vEuler.z -= fSpeed;
    if (m_tran) m_tran->eulerAngles(vEuler);
}

}  // namespace game
