#pragma once
// A small panel that pops up with a message and goes away by itself. Its Animator plays the content's "popup"
// controller (show on activation, then hide) in unscaled time, as the game's popups do while it is paused.

#include <string_view>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Text;
}

namespace spearstand::sandbox {

class SandboxToast : public engine::Behaviour {
  public:
    static constexpr float kShownSeconds = 1.6f;

    void Bind(engine::Text& label) { label_ = &label; }
    /// Shows the panel with `message` (again from the start when it is already up).
    void Show(std::string_view message);

  private:
    engine::Routine IeShowThenHide();

    engine::Ref<engine::Text> label_;
};

}  // namespace spearstand::sandbox
