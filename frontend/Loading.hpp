#pragma once
// The loading overlay that covers scene changes: it fades in, hides every other popup once fully opaque, fades
// out and hides itself. The fade advances by fixed steps per frame, not by frame time, so a slow frame during a
// scene load does not skip it.

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Image;
}

namespace game {

class Loading : public engine::Behaviour {
  public:
    /// The image colour being animated; its alpha is not clamped here (the display clamps it).
    engine::Color _color;
    engine::Image* imaLoading = nullptr;
    /// Alpha lost per frame while fading out; the fade-in gains 3.5 times as much.
    float fSpeed = 2.0f;
    bool bFadeIn = false;

    /// Takes the object's image and its current colour.
    void Awake() override;
    /// Shown: fade in again, from the alpha it has now.
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
