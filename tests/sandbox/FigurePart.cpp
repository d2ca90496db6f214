#include "tests/sandbox/FigurePart.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/sandbox/SandboxFigure.h"

namespace spearstand::sandbox {

void FigurePart::OnPointerDown() {
    auto* body = GetComponent<engine::Rigidbody2D>();
    auto* figure = gameObject().GetComponentInParent<SandboxFigure>();
    if (body && figure) figure->Fall(*body, kPoke);
}

}  // namespace spearstand::sandbox
