#pragma once
// An orthographic 2D camera. It looks along +z from its transform's position; its view is `orthographicSize`
// world units above and below its centre and as wide as its pixel rectangle's aspect allows (half-height 6.75 on
// a 16:9 rectangle shows x −12…12).

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Affine2D.hpp"
#include "engine/render/RenderBackend.hpp"

namespace engine {

enum class CameraClearFlags {
    SolidColor,  // fill the camera's rectangle with backgroundColor first
    Depth,       // draw over what earlier cameras left
    Nothing,
};

/// A viewport rectangle in 0..1 of the whole window, origin bottom-left.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    constexpr bool operator==(const ViewportRect&) const = default;
};

class Camera : public Behaviour {
  public:
    static constexpr float kDefaultOrthographicSize = 6.75f;

    /// The enabled camera on an object tagged "MainCamera", else the one on the object named "Main Camera";
    /// nullptr when there is none.
    static Camera* main();
    /// Enabled cameras of the current runtime in draw order.
    static std::vector<Camera*> allCameras();

    float orthographicSize() const { return orthographicSize_; }
    void orthographicSize(float halfHeightWorld) {
        orthographicSize_ = halfHeightWorld > 1e-4f ? halfHeightWorld : 1e-4f;
    }
    /// Kept for code that sets it; every camera projects orthographically.
    bool orthographic() const { return true; }
    void orthographic(bool) {}

    /// Normalised rectangle of the whole window. The drawn area is this rectangle cut to the letterboxed 16:9
    /// content area (Renderer::contentRect), so a rectangle fitted to 16:9 by the game and the window's own bars
    /// agree.
    ViewportRect rect() const { return rect_; }
    void rect(ViewportRect r) { rect_ = r; }

    Color backgroundColor() const { return backgroundColor_; }
    void backgroundColor(Color c) { backgroundColor_ = c; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void clearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    /// Cameras draw in ascending depth (equal depths in creation order).
    float depth() const { return depth_; }
    void depth(float d) { depth_ = d; }
    /// Bit i set: objects on layer i are drawn. All layers by default; 0 draws nothing (a camera that only clears).
    std::uint32_t cullingMask() const { return cullingMask_; }
    void cullingMask(std::uint32_t mask) { cullingMask_ = mask; }

    /// The window pixels this camera draws into (origin bottom-left), for the current Screen size.
    RectPixels pixelRect() const;
    float aspect() const;
    /// Window pixels per world unit.
    float pixelsPerUnit() const;

    /// Screen pixels (origin bottom-left, y up, as engine::Input reports) to world. z of the result is the
    /// camera's z plus `screen.z`. Points outside the camera's rectangle extrapolate.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// World to screen pixels; z of the result is the world point's distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The world rectangle the camera sees.
    void ViewBounds(Vector2& min, Vector2& max) const;
    Affine2D WorldToPixels() const;

    /// Shakes the drawn picture by up to `amplitudeWorld` world units, fading to rest over `durationSeconds` of
    /// unscaled time (game time with inGameTime, so a shake freezes while the game is paused). Only drawing moves:
    /// the transform, ScreenToWorldPoint and pointer picking stay where they are, so aiming is undisturbed. A new
    /// shake replaces one under way when it is stronger than what is left of it.
    void Shake(float amplitudeWorld, float durationSeconds, bool inGameTime = false);
    void StopShake() { shakeDuration_ = 0.0f; }
    bool isShaking() const { return shakeElapsed_ < shakeDuration_; }
    /// The drawn picture's offset now, world units (zero when at rest).
    Vector2 shakeOffset() const;
    /// WorldToPixels with the shake applied: what the renderer draws with.
    Affine2D DrawWorldToPixels() const;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    float orthographicSize_ = kDefaultOrthographicSize;
    ViewportRect rect_{};
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float depth_ = 0.0f;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    float shakeAmplitude_ = 0.0f;
    float shakeDuration_ = 0.0f;
    float shakeElapsed_ = 0.0f;
    bool shakeInGameTime_ = false;
};

}  // namespace engine
