#pragma once
// A decoration that turns a transform about the depth axis by `fSpeed` degrees every frame (a fixed step per
// frame, not per second), clockwise for a positive speed.

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Transform;
}

namespace game {

class Roration : public engine::Behaviour {
  public:
    // Set with the scene.
    engine::Transform* m_tran = nullptr;
    float fSpeed = 0.1f;

    void Update() override;

  private:
    engine::Vector3 vEuler{};
};

}  // namespace game
