/*
 * Passes a press on a body part to the figure above it; without a rigid body or such a parent,
 * nothing happens.
 */
#include "tests/sandbox/FigurePart.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "tests/sandbox/SandboxFigure.hpp"

namespace spearstand::sandbox {

void FigurePart::OnPointerDown() {
    auto* body = GetComponent<engine::Rigidbody2D>();
    auto* figure = gameObject().GetComponentInParent<SandboxFigure>();
    if (body && figure) figure->Fall(*body, kPoke);
}

}  // namespace spearstand::sandbox
