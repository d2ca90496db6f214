/*
 * Replays a label's entrance by restarting one tween and one timer on each OnEnable, both in
 * unscaled time.
 */
#include "battle/scene/PunchIn.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace game {

// Must be read before OnEnable enlarges the object, or the enlarged scale would become the resting
// one.
void PunchIn::Awake() { restScale_ = transform().localScale(); }

void PunchIn::OnEnable() {
    pop_ = engine::Tween(fromScale, 1.0f, seconds, engine::Ease::BackOut, engine::Tween::Clock::Unscaled);
    shownSeconds_ = 0.0f;
    transform().localScale(restScale_ * fromScale);
}

void PunchIn::Update() {
    transform().localScale(restScale_ * pop_.value());
    shownSeconds_ += engine::Time::unscaledDeltaTime();
    if (hideAfterSeconds > 0.0f && shownSeconds_ >= hideAfterSeconds) gameObject().SetActive(false);
}

}  // namespace game
