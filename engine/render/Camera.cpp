/*
 * Maps between world units and window pixels for an orthographic view and adds a fading shake on
 * top. The clipped pixel rectangle sets the scale, WorldToPixels combines it with the transform,
 * and the point conversions and ViewBounds use that map or its inverse. Shake state advances in
 * Update and enters only DrawWorldToPixels, so conversions stay steady while the picture trembles.
 * Enabling registers the camera with the Renderer, whose list main and allCameras read.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/system/Input.hpp"

namespace engine {

Camera* Camera::main() {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return nullptr;
    const std::vector<Camera*> cameras = runtime->Module<Renderer>().cameras();
    for (Camera* camera : cameras) {
        if (camera->gameObject().tag() == "MainCamera") return camera;
    }
    // The name is tried in a second pass, so a tagged camera wins even when a camera with this
    // name comes earlier in the list.
    for (Camera* camera : cameras) {
        if (camera->gameObject().name() == "Main Camera") return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->Module<Renderer>().cameras() : std::vector<Camera*>{};
}

RectPixels Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const RectPixels own{rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
    return RectPixels::Intersect(own, Renderer::contentRect());
}

float Camera::aspect() const {
    const RectPixels r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 16.0f / 9.0f;
}

float Camera::pixelsPerUnit() const {
    const RectPixels r = pixelRect();
    return r.height / (2.0f * orthographicSize_);
}

Affine2D Camera::WorldToPixels() const {
    const RectPixels r = pixelRect();
    // orthographicSize_ is half the visible height in world units: a 720-pixel rect with size 5
    // gives 720 / 10 = 72 pixels per unit.
    const float ppu = r.height / (2.0f * orthographicSize_);
    const Vector3 position = transform().position();
    const float angle = transform().eulerAngles().z;
    // pixel = centre + ppu · R(−angle) · (world − position)
    const Affine2D view = Affine2D::Rotation(-angle) * Affine2D::Translation({-position.x, -position.y});
    return Affine2D::Translation(r.center()) * Affine2D::Scale({ppu, ppu}) * view;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 world = WorldToPixels().Inverse().Apply({screen.x, screen.y});
    return {world.x, world.y, transform().position().z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 pixel = WorldToPixels().Apply({world.x, world.y});
    return {pixel.x, pixel.y, world.z - transform().position().z};
}

void Camera::ViewBounds(Vector2& min, Vector2& max) const {
    const RectPixels r = pixelRect();
    const Affine2D toWorld = WorldToPixels().Inverse();
    // All four corners are needed because a rotated camera can put the extremes at any of them;
    // the box is then larger than the visible area.
    const Vector2 corners[4] = {toWorld.Apply({r.x, r.y}), toWorld.Apply({r.xMax(), r.y}),
                                toWorld.Apply({r.xMax(), r.yMax()}), toWorld.Apply({r.x, r.yMax()})};
    min = max = corners[0];
    for (const Vector2& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
}

void Camera::Shake(float amplitudeWorld, float durationSeconds, bool inGameTime) {
    if (!(amplitudeWorld > 0.0f) || !(durationSeconds > 0.0f)) return;
    // What remains of the running shake, faded linearly: amplitude 0.4 halfway through leaves 0.2,
    // so a request of 0.1 is dropped and one of 0.3 restarts the shake.
    const float left = isShaking() ? shakeAmplitude_ * (1.0f - shakeElapsed_ / shakeDuration_) : 0.0f;
    if (amplitudeWorld < left) return;
    shakeAmplitude_ = amplitudeWorld;
    shakeDuration_ = durationSeconds;
    shakeElapsed_ = 0.0f;
    shakeInGameTime_ = inGameTime;
}

Vector2 Camera::shakeOffset() const {
    if (!isShaking()) return {};
    const float fade = 1.0f - shakeElapsed_ / shakeDuration_;
    // Two incommensurate frequencies trace a jittery path that never repeats visibly within a shake, without
    // drawing from any random stream.
    const float t = shakeElapsed_;
    const Vector2 direction{std::sin(t * 97.0f + 0.3f), std::sin(t * 71.0f + 1.9f)};
    // Squaring the fade makes the shake die away faster at first: halfway through, a quarter of
    // the amplitude is left.
    return direction * (shakeAmplitude_ * fade * fade);
}

Affine2D Camera::DrawWorldToPixels() const {
    const Vector2 offset = shakeOffset();
    if (offset.x == 0.0f && offset.y == 0.0f) return WorldToPixels();
    // The offset is applied after the view map, so it runs along the screen axes whatever the
    // camera's rotation.
    return Affine2D::Translation(offset * pixelsPerUnit()) * WorldToPixels();
}

void Camera::Update() {
    if (!isShaking()) return;
    shakeElapsed_ += shakeInGameTime_ ? Time::deltaTime() : Time::unscaledDeltaTime();
}

void Camera::OnEnable() { gameObject().runtime().Module<Renderer>().Register(*this); }

void Camera::OnDisable() { gameObject().runtime().Module<Renderer>().Unregister(*this); }

}  // namespace engine
