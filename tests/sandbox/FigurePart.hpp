#pragma once
// Sits on every part of a SandboxFigure: a press lands on the part's own collider, so this is where the figure
// learns that it was clicked.

#include "engine/core/Behaviour.hpp"

namespace spearstand::sandbox {

class FigurePart : public engine::Behaviour {
  public:
    /// How hard a click pokes the part, units/s, away from the thrower.
    static constexpr engine::Vector2 kPoke{3.5f, 1.5f};

    void OnPointerDown() override;
};

}  // namespace spearstand::sandbox
