#include "frontend/TutorialDemo.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

namespace {

// Picture units per second squared, and the throw a drag gives: the least drag throws at this share of the full
// drag's speed.
constexpr float kGravity = 900.0f;
constexpr float kSpeedShareMin = 0.55f;
constexpr float kAngleMinDegrees = 14.0f;
constexpr float kAngleGainDegrees = 10.0f;
constexpr float kDotSpacingSeconds = 0.085f;
constexpr float kReleaseFadeSeconds = 0.25f;
// How far ahead of the hand the held spear's middle is, as a share of its length.
constexpr float kGripShare = 0.12f;
constexpr engine::Color kHitFlash{1.0f, 0.55f, 0.5f, 1.0f};

float Smooth(float x) {
    x = engine::Clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}

void Show(engine::RectTransform* rect, bool shown) {
    if (rect) rect->gameObject().SetActive(shown);
}

}  // namespace

float TutorialDemo::DragShare(float seconds) { return Smooth((seconds - kPressSeconds) / kDragSeconds); }

float TutorialDemo::AngleDegrees(float share) { return kAngleMinDegrees + kAngleGainDegrees * share; }

engine::Vector2 TutorialDemo::Velocity(float share) const {
    // The speed at which a throw at the full drag's angle from the hand passes through the target.
    const float angle = AngleDegrees(1.0f) * engine::kDeg2Rad;
    const engine::Vector2 to = target - hand;
    const float c = std::cos(angle);
    const float rise = to.x * std::tan(angle) - to.y;
    const float full = to.x > 0.0f && rise > 0.0f ? to.x * std::sqrt(kGravity / (2.0f * c * c * rise)) : 0.0f;
    const float speed = full * (kSpeedShareMin + (1.0f - kSpeedShareMin) * share);
    const float heading = AngleDegrees(share) * engine::kDeg2Rad;
    return {speed * std::cos(heading), speed * std::sin(heading)};
}

engine::Vector2 TutorialDemo::PathPoint(float share, float t) const {
    const engine::Vector2 v = Velocity(share);
    return {hand.x + v.x * t, hand.y + v.y * t - 0.5f * kGravity * t * t};
}

void TutorialDemo::OnEnable() {
    phase_ = 0.0f;
    Pose(phase_);
}

void TutorialDemo::Update() {
    phase_ = std::fmod(phase_ + engine::Time::unscaledDeltaTime(), kLoopSeconds);
    Pose(phase_);
}

void TutorialDemo::Pose(float seconds) {
    const float release = kPressSeconds + kDragSeconds;
    const bool dragging = seconds >= kPressSeconds && seconds < release;
    const float share = DragShare(std::min(seconds, release));

    if (touch) {
        const bool shown = seconds < release + kReleaseFadeSeconds;
        Show(touch, shown);
        const engine::Vector2 at = engine::Vector2::Lerp(pressPoint, dragEnd, share);
        touch->anchoredPosition(at);
        // Pops in with the press, swells away with the release.
        float scale = seconds < kPressSeconds ? Smooth(seconds / kPressSeconds) : 1.0f;
        if (seconds >= release) scale = 1.0f + (seconds - release) / kReleaseFadeSeconds * 0.4f;
        touch->transform().localScale({scale, scale, 1.0f});
        if (trail) {
            const engine::Vector2 stroke = at - pressPoint;
            Show(trail, dragging && stroke.magnitude() > 1.0f);
            trail->sizeDelta({stroke.magnitude(), trail->sizeDelta().y});
            trail->anchoredPosition((pressPoint + at) * 0.5f);
            trail->transform().localEulerAngles({0.0f, 0.0f, std::atan2(stroke.y, stroke.x) * engine::kRad2Deg});
        }
    }

    // The preview reaches further the longer the drag; dots appear one by one as it grows.
    const std::size_t visible =
        dragging ? static_cast<std::size_t>(std::ceil(share * static_cast<float>(dots.size()))) : 0;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        Show(dots[i], i < visible);
        if (i < visible) dots[i]->anchoredPosition(PathPoint(share, kDotSpacingSeconds * static_cast<float>(i + 1)));
    }

    if (heldSpear) {
        Show(heldSpear, seconds < release);
        // Gripped behind its middle, the way it is thrown.
        const float angle = AngleDegrees(share);
        const engine::Vector2 along{std::cos(angle * engine::kDeg2Rad), std::sin(angle * engine::kDeg2Rad)};
        heldSpear->anchoredPosition(hand + along * (heldSpear->sizeDelta().x * kGripShare));
        heldSpear->transform().localEulerAngles({0.0f, 0.0f, angle});
    }
    if (!spear) return;
    const engine::Vector2 v = Velocity(1.0f);
    const float flight = v.x > 0.0f ? (target.x - hand.x) / v.x : 0.0f;
    const float t = std::min(seconds - release, flight);
    Show(spear, seconds >= release);
    if (seconds >= release) {
        spear->anchoredPosition(PathPoint(1.0f, t));
        const float heading = std::atan2(v.y - kGravity * t, v.x) * engine::kRad2Deg;
        spear->transform().localEulerAngles({0.0f, 0.0f, heading});
    }
    if (enemy)
        enemy->color(seconds - release >= flight && seconds - release < flight + 0.3f ? kHitFlash
                                                                                      : engine::Color::white());
}

}  // namespace game
