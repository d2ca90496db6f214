#pragma once
// Frame time of the current runtime. The clock is stepped by whoever drives the runtime (window loop, headless
// loop or test), so time is exactly reproducible.

#include <cstdint>

namespace engine {

class Time {
  public:
    /// Scaled seconds of the current frame.
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Scaled seconds since start.
    static float time();
    static double timeAsDouble();
    /// Unscaled seconds since start (the sum of frame times stepped so far).
    static float realtimeSinceStartup();
    static float timeScale();
    /// Negative values are taken as 0.
    static void timeScale(float value);
    static std::uint64_t frameCount();
    /// The physics step, 1/60 s of game time.
    static constexpr float fixedDeltaTime = 1.0f / 60.0f;
};

}  // namespace engine
