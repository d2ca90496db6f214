#include "frontend/TutorialDemo.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

namespace {

// Picture units per second squared, and the throw a drag gives: a longer drag throws harder and higher.
constexpr float kGravity = 900.0f;
constexpr float kSpeedMin = 450.0f;
constexpr float kSpeedGain = 280.0f;
constexpr float kAngleMinDegrees = 30.0f;
constexpr float kAngleGainDegrees = 18.0f;
constexpr float kDotSpacingSeconds = 0.085f;
constexpr float kReleaseFadeSeconds = 0.25f;
constexpr engine::Color kHitFlash{1.0f, 0.55f, 0.5f, 1.0f};

float Smooth(float x) {
    x = engine::Clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}

engine::Vector2 Velocity(float share) {
    const float speed = kSpeedMin + kSpeedGain * share;
    const float angle = (kAngleMinDegrees + kAngleGainDegrees * share) * engine::kDeg2Rad;
    return {speed * std::cos(angle), speed * std::sin(angle)};
}

void Show(engine::RectTransform* rect, bool shown) {
    if (rect) rect->gameObject().SetActive(shown);
}

}  // namespace

float TutorialDemo::DragShare(float seconds) { return Smooth((seconds - kPressSeconds) / kDragSeconds); }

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

    if (!spear) return;
    const engine::Vector2 v = Velocity(1.0f);
    const float flight = (targetX - hand.x) / v.x;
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
