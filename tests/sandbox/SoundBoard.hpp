#pragma once
// A panel for listening to every effect by name: the arrow keys (left, right) step through the list and play the
// effect they land on, a click on the panel plays the one shown again. The list is every recipe in the content's
// sounds folder, so a new effect shows up without touching this file.

#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Text;
}

namespace spearstand::sandbox {

class SoundBoard : public engine::Behaviour {
  public:
    /// The effects' names ("Sounds/<name>"), sorted; empty when the folder cannot be read (logged).
    static std::vector<std::string> EffectNames();

    /// The label that shows the current effect; the board plays on its own object's AudioSource.
    void Bind(engine::Text& label);

    /// Moves by `offset` (wrapping) and plays the effect there.
    void Step(int offset);
    /// Plays the current effect.
    void PlayCurrent();
    const std::string& current() const;

    void Awake() override;
    void Update() override;

  private:
    void ShowCurrent();

    std::vector<std::string> names_;
    std::size_t index_ = 0;
    engine::Ref<engine::Text> label_;
};

}  // namespace spearstand::sandbox
