/*
 * Tests trails and particle emitters, partly by their own counts and bounds and partly by the
 * pixels they leave. The trail tests move an object a fixed step per frame and render each step,
 * so positions on screen follow from the number of frames. Most particle tests need no picture:
 * they step a bare runtime at 60 frames per second and compare counts with lifetimes, rates and
 * caps. Effects are also checked after they end, when neither points, particles nor pixels may
 * remain.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "tests/engine/render/RenderTestKit.hpp"

namespace {

using engine::ParticleEmitter;
using engine::ParticleSettings;
using engine::TrailRenderer;
using rendertest::OffscreenTest;
using rendertest::ToRgba;

class TrailPixels : public OffscreenTest {
  protected:
    // The trail is white and 0.3 wide from head to tail, so a pixel check does not depend on how
    // old the ribbon is at that place. Its 0.4 s are 24 frames, longer than the ten-frame flights
    // below, so none of their points expire on the way.
    TrailRenderer& MakeTrail() {
        engine::GameObject& go = engine::GameObject::Create("spear");
        go.transform().position({-6.0f, 0.0f, 0.0f});
        auto& trail = go.AddComponent<TrailRenderer>();
        trail.time(0.4f);
        trail.startWidth(0.3f);
        trail.endWidth(0.3f);
        trail.colorGradient({engine::Color{1, 1, 1, 1}, engine::Color{1, 1, 1, 1}});
        return trail;
    }
    // Moves the object 0.1 units right per frame for `frames` frames, rendering each.
    void Fly(TrailRenderer& trail, int frames) {
        // Moving comes before rendering, so each frame sees a new position. Ten frames from x = -6
        // end at x = -5.
        for (int i = 0; i < frames; ++i) {
            trail.transform().Translate({0.1f, 0.0f, 0.0f});
            RenderFrame();
        }
    }
    int TrailPixelsOnScreen() { return CountDiffering(0, 0, width, height, ToRgba(kClearColor), 40); }
};

TEST_F(TrailPixels, FollowsTheObjectAndForgetsPointsOlderThanItsTime) {
    TrailRenderer& trail = MakeTrail();
    Fly(trail, 10);
    // Nine rather than ten, which leaves open whether the first frame already adds a point.
    EXPECT_GE(trail.positionCount(), 9u);
    EXPECT_GT(TrailPixelsOnScreen(), 500);
    // A point behind the head is white; the start of the flight (1 unit back) is too.
    EXPECT_TRUE(PixelAtWorld({-5.5f, 0.0f}).Near({255, 255, 255, 255}, 12)) << PixelAtWorld({-5.5f, 0.0f});
    // Standing still for longer than its time: every point expires and the ribbon is gone.
    for (int i = 0; i < 30; ++i) RenderFrame();
    // Thirty frames are 0.5 s, beyond the trail's 0.4 s.
    EXPECT_EQ(trail.positionCount(), 0u);
    EXPECT_EQ(TrailPixelsOnScreen(), 0);
}

TEST_F(TrailPixels, TimeZeroErasesAtOnceAndRecordsNothingUntilRaised) {
    TrailRenderer& trail = MakeTrail();
    Fly(trail, 10);
    ASSERT_GT(TrailPixelsOnScreen(), 500);
    // The count is read with no frame in between: setting the time to zero must itself drop the
    // points, not wait for the next update.
    trail.time(0.0f);
    EXPECT_EQ(trail.positionCount(), 0u);
    Fly(trail, 5);
    EXPECT_EQ(trail.positionCount(), 0u);
    EXPECT_EQ(TrailPixelsOnScreen(), 0);
    // Raised again (a pooled spear thrown anew): it starts from where the object is now, not from the old points.
    trail.time(0.4f);
    // The object went from -6 to -5, then to -4.5 while nothing was recorded, and now flies on to
    // -4. So x = -5.5 lies on the erased ribbon and must be clear, while x = -4.2 lies on the new
    // one.
    Fly(trail, 5);
    EXPECT_GE(trail.positionCount(), 4u);
    EXPECT_TRUE(PixelAtWorld({-5.5f, 0.0f}).Near(ToRgba(kClearColor))) << "the old ribbon came back";
    EXPECT_TRUE(PixelAtWorld({-4.2f, 0.0f}).Near({255, 255, 255, 255}, 12)) << PixelAtWorld({-4.2f, 0.0f});
    EXPECT_GT(TrailPixelsOnScreen(), 200);
}

TEST_F(TrailPixels, ReenabledTrailDoesNotStretchFromItsOldPlace) {
    TrailRenderer& trail = MakeTrail();
    Fly(trail, 5);
    trail.gameObject().SetActive(false);
    // The jump happens while the object is inactive, from (-5.5, 0) to (6, 3). A ribbon joining
    // the two places would cross x = 0 at a height of about 1.43, and with a half width of 0.15 it
    // would cover the pixel tested at (0, 1.5).
    trail.transform().position({6.0f, 3.0f, 0.0f});
    trail.gameObject().SetActive(true);
    Fly(trail, 3);
    EXPECT_TRUE(PixelAtWorld({0.0f, 1.5f}).Near(ToRgba(kClearColor))) << PixelAtWorld({0.0f, 1.5f});
}

class Particles : public ::testing::Test {
  protected:
    // The rotation is set before the emitter is added, because a burst is emitted as soon as the
    // component is enabled and would otherwise leave in the unrotated direction.
    ParticleEmitter& MakeEmitter(ParticleSettings settings, engine::Vector3 euler = {}) {
        engine::GameObject& go = engine::GameObject::Create("effect");
        go.transform().localEulerAngles(euler);
        return go.AddComponent<ParticleEmitter>(std::move(settings));
    }
    engine::Runtime rt;
};

TEST_F(Particles, BurstLivesItsLifetimeThenIsGone) {
    ParticleSettings s;
    s.burstCount = 12;
    s.duration = 0.1f;
    // Equal limits take the randomness out of the lifetime, so the whole burst ends together
    // between the two checks, at 0.45 s and 0.5167 s.
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    ParticleEmitter& emitter = MakeEmitter(s);
    EXPECT_EQ(emitter.particleCount(), 12);  // emitted when enabled
    rt.StepFrames(27);                       // 0.45 s
    EXPECT_EQ(emitter.particleCount(), 12);
    rt.StepFrames(4);  // 0.5167 s
    EXPECT_EQ(emitter.particleCount(), 0);
    EXPECT_FALSE(emitter.isAlive());
}

TEST_F(Particles, RateEmitsWhilePlayingWithinTheCap) {
    ParticleSettings s;
    s.burstCount = 0;
    s.ratePerSecond = 60.0f;
    s.duration = 0.5f;
    // At ten seconds no particle dies during the test, so the count equals the number emitted so
    // far.
    s.lifetimeMin = s.lifetimeMax = 10.0f;
    s.maxParticles = 100;
    ParticleEmitter& emitter = MakeEmitter(s);
    rt.StepFrames(15);  // 0.25 s at 60 per second
    EXPECT_NEAR(emitter.particleCount(), 15, 1);
    rt.StepFrames(60);  // the duration ended at 0.5 s
    // At 1.25 s an emitter that ignored its duration would have made 75; stopping at 0.5 s gives
    // 60 × 0.5 = 30. One particle either way is allowed for rounding at the frame boundaries.
    EXPECT_NEAR(emitter.particleCount(), 30, 1);
    EXPECT_FALSE(emitter.isPlaying());

    // Looping lifts the limit set by the duration, so two seconds would give 120 particles and
    // only the cap of 40 holds the count down.
    s.looping = true;
    s.maxParticles = 40;
    ParticleEmitter& capped = MakeEmitter(s);
    rt.StepFrames(120);
    EXPECT_EQ(capped.particleCount(), 40);
    EXPECT_TRUE(capped.isPlaying());
}

TEST_F(Particles, StandStillWhileGameTimeIsStopped) {
    ParticleSettings s = ParticleSettings::Smoke();
    // A life of 0.2 s is 12 frames: far less than the 60 frames stepped while time is stopped, and
    // less than the 20 stepped once it runs again.
    s.lifetimeMin = s.lifetimeMax = 0.2f;
    ParticleEmitter& emitter = MakeEmitter(s);
    const int count = emitter.particleCount();
    rt.timeScale(0.0f);
    rt.StepFrames(60);
    EXPECT_EQ(emitter.particleCount(), count);
    rt.timeScale(1.0f);
    rt.StepFrames(20);
    EXPECT_EQ(emitter.particleCount(), 0);
}

TEST_F(Particles, BloodTurnedAboutYSpraysToThatSideAndFalls) {
    struct Case {
        float yDegrees;
        float expectedSign;
    };
    for (const Case c : {Case{90.0f, 1.0f}, Case{-90.0f, -1.0f}}) {
        // A quarter turn about y points the spray along +x or -x depending on its sign, and the
        // -33° about x tilts it upwards.
        ParticleEmitter& blood = MakeEmitter(ParticleSettings::Blood(), {-33.0f, c.yDegrees, 0.0f});
        ASSERT_GT(blood.particleCount(), 0);
        engine::Vector2 min, max;
        rt.StepFrames(6);  // 0.1 s
        ASSERT_TRUE(blood.WorldBounds(min, max));
        // Everything flew to one side of the origin (and up, at first: the −33° tilt).
        if (c.expectedSign > 0) {
            EXPECT_GT(min.x, -0.2f);
            EXPECT_GT(max.x, 0.3f);
        } else {
            EXPECT_LT(max.x, 0.2f);
            EXPECT_LT(min.x, -0.3f);
        }
        EXPECT_GT(max.y, 0.1f);
        // Gravity wins later: the spray ends below where it started.
        rt.StepFrames(18);
        // Now 24 frames, 0.4 s after the burst. The bounds are read again because the values in
        // min and max still describe the spray at 0.1 s.
        ASSERT_TRUE(blood.WorldBounds(min, max));
        EXPECT_LT(min.y, -0.1f);
        blood.gameObject().SetActive(false);
    }
}

TEST_F(Particles, PresetsAreUsable) {
    for (const ParticleSettings& s : {ParticleSettings::Blood(), ParticleSettings::Smoke(),
                                      ParticleSettings::IceShards(), ParticleSettings::Explosion()}) {
        ParticleEmitter& e = MakeEmitter(s);
        EXPECT_EQ(e.particleCount(), s.burstCount);
        EXPECT_LE(s.burstCount, s.maxParticles);
        EXPECT_GT(s.lifetimeMin, 0.0f);
        // Steps the longest possible life of the preset, plus two frames to cover the fraction
        // lost in the cast and the frame on which the last particle expires.
        rt.StepFrames(static_cast<int>(s.lifetimeMax * 60) + 2);
        EXPECT_EQ(e.particleCount(), 0) << "a one-shot preset must end";
    }
}

class ParticlePixels : public OffscreenTest {};

TEST_F(ParticlePixels, ParticlesAreDrawnAndFadeOut) {
    ParticleSettings s = ParticleSettings::Explosion();
    engine::GameObject& go = engine::GameObject::Create("boom");
    auto& emitter = go.AddComponent<ParticleEmitter>(s);
    RenderFrame();
    // The block reaches 100 pixels to each side of the window's centre, where the emitter stands
    // at the origin.
    EXPECT_GT(CountDiffering(540, 260, 740, 460, ToRgba(kClearColor), 30), 500);
    for (int i = 0; i < 40; ++i) RenderFrame();
    EXPECT_EQ(emitter.particleCount(), 0);
    // The whole window is compared this time, so a particle that flew out of the central block and
    // stayed visible would be noticed as well.
    EXPECT_EQ(CountDiffering(0, 0, width, height, ToRgba(kClearColor), 30), 0);
}

}  // namespace
