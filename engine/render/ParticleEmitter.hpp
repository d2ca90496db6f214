#pragma once
// A small particle system for hit and spell effects: a burst when it starts playing and/or a steady rate,
// particles flying out in a cone, falling with gravity, changing size and colour over their life. Simulated in
// Update with game time (it stands still while timeScale is 0), in world space.

#include <cstdint>
#include <vector>

#include "engine/render/Drawable.hpp"
#include "engine/render/Gradient.hpp"
#include "engine/render/RenderBackend.hpp"

namespace engine {

enum class ParticleShape { Circle, Square, Shard };

struct ParticleSettings {
    int maxParticles = 100;
    /// Seconds the emitter plays (rate emission happens during this time); with looping it starts over.
    float duration = 1.0f;
    bool looping = false;
    bool playOnEnable = true;
    int burstCount = 10;                           // emitted at once when playing starts (and at each loop)
    float ratePerSecond = 0.0f;                    // emitted continuously while playing
    float lifetimeMin = 0.5f, lifetimeMax = 1.0f;  // seconds
    float speedMin = 1.0f, speedMax = 3.0f;        // world units per second
    /// Emission direction in the object's local space; its world direction is flattened to the xy plane, so an
    /// effect turned about y (as authored for a side view) sprays to the side. A direction that points along z
    /// after rotation emits all round.
    Vector3 localDirection{0.0f, 1.0f, 0.0f};
    float spreadDegrees = 30.0f;                     // half-angle of the cone around the direction; 180 emits all round
    float spawnRadius = 0.0f;                        // particles start within this distance of the object
    float gravity = 0.0f;                            // world units/s², pulls toward −y
    float drag = 0.0f;                               // fraction of speed lost per second
    float startSizeMin = 0.1f, startSizeMax = 0.2f;  // world units across
    float endSizeScale = 1.0f;                       // size at death relative to the start size
    float angularSpeedMax = 0.0f;                    // degrees per second, random sign
    Gradient colorOverLife{Color::white(), Color::white().WithAlpha(0.0f)};
    ParticleShape shape = ParticleShape::Circle;

    static ParticleSettings Blood();
    static ParticleSettings Smoke();
    static ParticleSettings IceShards();
    static ParticleSettings Explosion();
};

class ParticleEmitter : public Drawable {
  public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(ParticleSettings settings) : settings_(std::move(settings)) {}

    const ParticleSettings& settings() const { return settings_; }
    ParticleSettings& settings() { return settings_; }

    /// Starts (or restarts) playing: emits the burst now and the rate from now on.
    void Play();
    /// Stops emitting; living particles finish their lives.
    void Stop();
    /// Removes every living particle.
    void Clear() { particles_.clear(); }
    /// Emits `count` particles now (bounded by maxParticles).
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    /// Playing or still showing particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Alpha (the default) or Additive, for fire, sparks and magic that should glow.
    BlendMode blendMode() const { return blendMode_; }
    void blendMode(BlendMode mode) { blendMode_ = mode; }

    void OnEnable() override;
    void Update() override;
    bool WorldBounds(Vector2& min, Vector2& max) const override;
    void Draw(DrawContext& context) override;

    /// Advances the simulation by `dt` seconds (Update does this with Time::deltaTime).
    void Simulate(float dt);

  private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age;
        float lifetime;
        float size;
        float angle;         // degrees
        float angularSpeed;  // degrees per second
    };
    float RandomRange(float a, float b);

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0.0f;
    float rateDebt_ = 0.0f;  // fractional particles owed by the rate
    BlendMode blendMode_ = BlendMode::Alpha;
};

}  // namespace engine
