#pragma once
// The floating damage number (pool effect_text_score): a world text the battle sets to "-35" and shows where a
// character was hit; its template ends its own life so that the pool can reuse it.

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
    /// The pool's template: a red world text that rises a little and hides itself after kShowSeconds.
    static engine::Prefab Template();

    engine::TextMesh* m_textmesh = nullptr;

    void Awake() override;
    void ShowText(const std::string& _Text);
};

}  // namespace game
