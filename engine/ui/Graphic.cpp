/*
 * Supplies what graphics share: a RectTransform ensured on Awake and on each access, a rectangular
 * hit test, and a draw colour multiplied channel by channel.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/ui/RectTransform.hpp"

namespace engine {

RectTransform& Graphic::rectTransform() const { return EnsureRectTransform(gameObject()); }

bool Graphic::HitTest(Vector2 localPoint) const { return rectTransform().rect().Contains(localPoint); }

void Graphic::Awake() { EnsureRectTransform(gameObject()); }

Color Graphic::DrawColor(float alpha) const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b, color_.a * stateTint_.a * alpha};
}

}  // namespace engine
