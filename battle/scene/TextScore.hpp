#pragma once
// The floating damage number (pool effect_text_score): a world text the battle sets to "-35" and shows where a
// character was hit. Each time it is shown it rises and fades out in game time; its template ends its own life
// after kShowSeconds so that the pool can reuse it.

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Prefab.hpp"

namespace engine {
class TextMesh;
}

namespace game {

class TextScore : public engine::Behaviour {
  public:
    /// Seconds a damage number stays up before it goes back to its pool.
    static constexpr float kShowSeconds = 0.8f;
    /// World units per second it rises.
    static constexpr float kRiseSpeed = 1.6f;
    /// The share of kShowSeconds at the end over which it fades out.
    static constexpr float kFadeShare = 0.5f;
    /// The pool's template: a red world text with a dark rim that rises, fades and hides itself after
    /// kShowSeconds.
    static engine::Prefab Template();

    engine::TextMesh* m_textmesh = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void ShowText(const std::string& _Text);

  private:
    float shownSeconds_ = 0.0f;
};

}  // namespace game
