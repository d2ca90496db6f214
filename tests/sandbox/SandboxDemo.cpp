/*
 * Runs one coroutine that waits for marks on the scene clock and feeds taps and drags to
 * engine::Input as screen points. Targets are looked up when their step starts, so each step works
 * with the scene as it is then. A throw is worked backwards: target and angle give a launch
 * velocity, and that velocity gives the drag to perform.
 */
#include "tests/sandbox/SandboxDemo.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/sandbox/SandboxLayers.hpp"
#include "tests/sandbox/SandboxThrower.hpp"

namespace spearstand::sandbox {
namespace {

// 29.4 units/s², derived from the shared half-gravity constant so the arcs solved here stay in
// step with it.
constexpr float kGravity = 2.0f * kHalfProjectileGravity;

engine::Vector2 ToScreen(engine::Vector2 world) {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->WorldToScreenPoint({world.x, world.y, 0.0f}).xy() : world;
}

engine::Vector2 FigureHead() {
    const engine::GameObject* figure = engine::GameObject::Find("Figure");
    const engine::Transform* head = figure ? figure->transform().Find("body/head") : nullptr;
    const engine::Vector3 p = head ? head->TransformPoint({0.0f, 0.3f, 0.0f}) : engine::Vector3{kFigureFeet.x, 0.0f};
    return p.xy();
}

engine::Vector2 ResetButtonCentre() {
    const engine::GameObject* button = engine::GameObject::Find("Reset Button");
    const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->screenRect().center() : engine::Vector2{};
}

// Waits until the scene clock reads `seconds`.
engine::Routine IeUntil(float seconds) {
    // A mark already passed gives no wait, so a late step follows at once.
    const float wait = seconds - engine::Time::time();
    if (wait > 0.0f) co_await engine::WaitForSeconds{wait};
}

}  // namespace

engine::Vector2 SandboxDemo::VelocityToHit(engine::Vector2 target, float angleDegrees) {
    const engine::Vector2 d = target - kLaunchPoint;
    const float angle = angleDegrees * engine::kDeg2Rad;
    const float c = std::cos(angle);
    // How far the straight line at this angle passes above the target: the drop gravity has to
    // supply. For target (-1, -4.5) at 20°, d is (8, -2.05), rise about 4.96 and the speed about
    // 14.7 units/s. With no rise to speak of no speed fits, and 400 gives a plain 20 units/s.
    const float rise = d.x * std::tan(angle) - d.y;
    // y = x·tan(a) − g·x² / (2·v²·cos²(a)) solved for v.
    const float speedSquared = rise > 1e-3f ? kGravity * d.x * d.x / (2.0f * c * c * rise) : 400.0f;
    const float speed = std::sqrt(speedSquared);
    return {speed * c, speed * std::sin(angle)};
}

void SandboxDemo::Start() { StartCoroutine(IeScript()); }

engine::Routine SandboxDemo::IeScript() {
    co_await IeUntil(0.1f);
    co_await IeTap(ToScreen(FigureHead()));  // the figure falls
    co_await IeUntil(0.55f);
    co_await IeTap(ResetButtonCentre());  // and stands again; the button cools down
    co_await IeUntil(0.62f);
    co_await IeDragThrow({-6.0f, 0.0f}, VelocityToHit({-1.0f, kGroundTop}, 20.0f), 0.15f, true);
    co_await IeUntil(0.9f);
    co_await IeDragThrow({-5.0f, 1.0f}, VelocityToHit({kFigureFeet.x, kFigureFeet.y + 2.0f}, 30.0f), 0.2f, true);
    co_await IeUntil(1.15f);
    co_await IeDragThrow({-6.5f, -0.5f}, VelocityToHit({3.0f, kGroundTop}, 65.0f), 0.2f, true);
    co_await IeUntil(1.7f);
    co_await IeDragThrow({-5.5f, 0.5f}, VelocityToHit({kFigureFeet.x, kFigureFeet.y + 2.8f}, 45.0f), 0.25f, false);
}

engine::Routine SandboxDemo::IeTap(engine::Vector2 screenPoint) {
    engine::Input::InjectDown(screenPoint);
    // Keeps press and release in separate frames.
    co_await engine::NextFrame{};
    engine::Input::InjectUp(screenPoint);
    co_await engine::NextFrame{};
}

engine::Routine SandboxDemo::IeDragThrow(engine::Vector2 pressWorld, engine::Vector2 velocity, float seconds,
                                         bool release) {
    // The pull runs against the throw, its length being the speed divided by the thrower's speed
    // per drag unit.
    const engine::Vector2 releaseWorld = pressWorld - velocity / SandboxThrower::kSpeedPerDragUnit;
    engine::Input::InjectDown(ToScreen(pressWorld));
    co_await engine::NextFrame{};
    const float start = engine::Time::time();
    for (float t = 0.0f; t < 1.0f;) {
        // Capped at 1, so the last move lands exactly on the release point before the pointer goes
        // up.
        t = std::min(1.0f, (engine::Time::time() - start) / seconds);
        engine::Input::InjectMove(ToScreen(engine::Vector2::Lerp(pressWorld, releaseWorld, t)));
        co_await engine::NextFrame{};
    }
    if (!release) co_return;
    engine::Input::InjectUp(ToScreen(releaseWorld));
    co_await engine::NextFrame{};
}

}  // namespace spearstand::sandbox
