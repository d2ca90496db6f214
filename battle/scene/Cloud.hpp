#pragma once
// A decoration that drifts across the sky from right to left at its own pace, then starts again at the right
// edge: speed 0.1 to 0.5 units per second and size 0.5 to 2.5 times, both drawn when it is created.

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace game {

class Cloud : public engine::Behaviour {
  public:
    static constexpr float kLeftEdge = -12.0f;
    static constexpr float kRightEdge = 12.0f;

    void Awake() override;
    void Update() override;

    float speed() const { return fSpeed; }

  private:
    engine::Transform* _thisTran = nullptr;
    engine::Vector3 vTargetPos;
    engine::Vector3 vOriginalPos;
    engine::Vector3 vCurrentPos;
    float fSpeed = 0.0f;
};

}  // namespace game
