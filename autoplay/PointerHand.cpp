/*
 * Turns gestures into queued pointer events, which InjectDue hands to the engine's input one per
 * call. Positions are fixed in screen pixels when a gesture is queued, so a camera or button that
 * moves afterwards is not followed.
 */
#include "autoplay/PointerHand.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"

namespace autoplay {

using EventType = engine::Input::EventType;

void PointerHand::InjectDue() {
    if (queue_.empty()) return;
    // Copied, because pop_front would leave a reference dangling.
    const Pending next = queue_.front();
    queue_.pop_front();
    engine::Input::Inject(next.type, next.screen);
}

bool PointerHand::ToScreen(engine::Vector2 world, engine::Vector2& screen) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 point = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
    screen = {point.x, point.y};
    return true;
}

void PointerHand::Drag(engine::Vector2 pressWorld, engine::Vector2 releaseWorld, int heldFrames) {
    engine::Vector2 press, release;
    // Both points are converted before anything is queued, so a missing camera cannot leave a
    // press without its release.
    if (!ToScreen(pressWorld, press) || !ToScreen(releaseWorld, release)) return;
    heldFrames = std::max(heldFrames, 1);
    queue_.push_back({EventType::Down, press});
    for (int frame = 1; frame <= heldFrames; ++frame) {
        // With heldFrames 4 the moves lie at 0.25, 0.5, 0.75 and 1 of the way; PlayerInput aims
        // from held frames, so the last one must reach the release point.
        const float along = static_cast<float>(frame) / static_cast<float>(heldFrames);
        queue_.push_back({EventType::Move, press + (release - press) * along});
    }
    queue_.push_back({EventType::Up, release});
}

void PointerHand::Tap(const engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy()) return;
    const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Vector2 centre = rect->screenRect().center();
    queue_.push_back({EventType::Down, centre});
    queue_.push_back({EventType::Up, centre});
}

}  // namespace autoplay
