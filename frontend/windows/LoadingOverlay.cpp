#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "frontend/Loading.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/windows/PopupWindows.hpp"

namespace game {

namespace {
// Starts transparent: the first showing fades in from nothing.
constexpr engine::Color kOverlay{0.03f, 0.04f, 0.08f, 0.0f};
}  // namespace

engine::GameObject& PopupWindows::BuildLoading(engine::GameObject& canvas, float fadeSpeed) {
    engine::GameObject& panel = WindowKit::Fill(canvas, "Loading");
    // Taking every press keeps the old scene's buttons from reacting while it goes.
    auto& image = panel.AddComponent<engine::Image>();
    image.color(kOverlay);
    panel.AddComponent<Loading>().fSpeed = fadeSpeed;
    return panel;
}

}  // namespace game
