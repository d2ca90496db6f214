#pragma once
// An appearance for a label of the heads-up display: every time its object is shown it punches in from
// `fromScale` to its own scale (overshooting a little) over `seconds` of real time, so hiding and showing the
// label replays it even while a popup stops the game. With `hideAfterSeconds` above 0 the object hides itself
// again that many real seconds after it was shown (the headshot label).

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Tween.hpp"

namespace game {

class PunchIn : public engine::Behaviour {
  public:
    // Set with the scene.
    float fromScale = 1.6f;
    float seconds = 0.25f;
    /// 0: stays shown.
    float hideAfterSeconds = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// Progress of the current appearance, 0 when just shown, 1 once settled.
    float progress() const { return pop_.progress(); }

  private:
    engine::Vector3 restScale_{1.0f, 1.0f, 1.0f};
    engine::Tween pop_;
    float shownSeconds_ = 0.0f;
};

}  // namespace game
