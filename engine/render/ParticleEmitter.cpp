/*
 * Keeps a list of particles in world space, moves them with game time and draws them as tinted
 * sprites. Play resets the clocks and emits the burst; Update hands the frame's time to Simulate,
 * which ages, culls and moves the living particles before it emits what the rate or a new loop
 * owes, so fresh ones first move on the next step. New particles enter through Emit, which
 * enforces maxParticles. Stopping, or reaching the end of the duration, ends emission only: the
 * particles already flying live on, and Draw and WorldBounds keep reading them.
 */
#include "engine/render/ParticleEmitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/CosmeticRandom.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
namespace {

// Unit shapes, one world unit across, drawn scaled to each particle's size. As sprites they are rasterised
// once per size step and every particle is one textured quad.
Sprite MakeDot(const char* name, SpriteShape shape) {
    shape.color = Color::white();
    return Sprite(name, {0.0f, 0.0f}, {std::move(shape)});
}

const Sprite& Dot(ParticleShape shape) {
    // Function-local statics: the first call builds all three sprites, whichever shape it asks
    // for, and the returned references stay valid until the program exits.
    static const Sprite circle = [] {
        SpriteShape s;
        s.type = SpriteShapeType::Circle;
        s.radius = 0.5f;
        return MakeDot("particle_circle", s);
    }();
    static const Sprite square = [] {
        SpriteShape s;
        s.points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        return MakeDot("particle_square", s);
    }();
    static const Sprite shard = [] {
        SpriteShape s;
        // The tip lies on +x, so a shard whose angle equals its flight angle starts out pointing
        // the way it flies.
        s.points = {{0.6f, 0.0f}, {-0.4f, 0.22f}, {-0.4f, -0.22f}};
        return MakeDot("particle_shard", s);
    }();
    switch (shape) {
        case ParticleShape::Square:
            return square;
        case ParticleShape::Shard:
            return shard;
        case ParticleShape::Circle:
            break;
    }
    return circle;
}

Color Hex(const char* text) {
    Color c;
    Color::FromHex(text, c);
    return c;
}

}  // namespace

ParticleSettings ParticleSettings::Blood() {
    ParticleSettings s;
    // Play keeps living particles, so there is room for two full bursts of 14; a third while both
    // live is cut to the remaining 12.
    s.maxParticles = 40;
    // With no rate and no looping, the duration only decides how long isPlaying stays true;
    // particles may outlive it by up to their lifetime.
    s.duration = 0.5f;
    s.burstCount = 14;
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.7f;
    s.speedMin = 2.0f;
    s.speedMax = 5.0f;
    s.localDirection = {0.0f, 0.0f, 1.0f};  // authored turned about y to spray toward the side the hit came from
    s.spreadDegrees = 25.0f;
    s.gravity = 14.0f;
    s.startSizeMin = 0.08f;
    s.startSizeMax = 0.18f;
    s.endSizeScale = 0.7f;
    s.colorOverLife = Gradient({{0.0f, Hex("#C0100C")}, {0.7f, Hex("#A00A08E0")}, {1.0f, Hex("#80000000")}});
    return s;
}

ParticleSettings ParticleSettings::Smoke() {
    ParticleSettings s;
    s.maxParticles = 30;
    s.duration = 0.6f;
    s.burstCount = 10;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 1.1f;
    s.speedMin = 0.3f;
    s.speedMax = 1.0f;
    s.spreadDegrees = 180.0f;
    s.spawnRadius = 0.25f;
    s.gravity = -0.6f;  // rises
    // Against the upward pull of 0.6 this drag settles the rise at about 0.6 / 1.5 = 0.4 units per
    // second, whatever the starting speed.
    s.drag = 1.5f;
    s.startSizeMin = 0.4f;
    s.startSizeMax = 0.7f;
    s.endSizeScale = 2.2f;
    s.colorOverLife = Gradient(Hex("#D9D9D9B3"), Hex("#99999900"));
    return s;
}

ParticleSettings ParticleSettings::IceShards() {
    ParticleSettings s;
    s.maxParticles = 40;
    s.duration = 0.5f;
    s.burstCount = 16;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 0.9f;
    s.speedMin = 2.0f;
    s.speedMax = 5.0f;
    s.spreadDegrees = 180.0f;
    s.gravity = 12.0f;
    s.startSizeMin = 0.08f;
    s.startSizeMax = 0.18f;
    s.endSizeScale = 0.8f;
    // Up to one and a half turns per second either way, on top of the flight angle Emit starts a
    // shard with.
    s.angularSpeedMax = 540.0f;
    s.colorOverLife = Gradient(Hex("#BFEBFF"), Hex("#99D9FF00"));
    s.shape = ParticleShape::Shard;
    return s;
}

ParticleSettings ParticleSettings::Explosion() {
    ParticleSettings s;
    s.maxParticles = 60;
    s.duration = 0.5f;
    s.burstCount = 28;
    s.lifetimeMin = 0.25f;
    s.lifetimeMax = 0.55f;
    s.speedMin = 1.5f;
    s.speedMax = 5.0f;
    s.spreadDegrees = 180.0f;
    s.spawnRadius = 0.15f;
    // Without gravity, drag alone limits the reach: at scale 1 a particle starting at 5 units per
    // second coasts at most about 5 / 3 = 1.7 units.
    s.drag = 3.0f;
    s.startSizeMin = 0.25f;
    s.startSizeMax = 0.5f;
    s.endSizeScale = 1.8f;
    s.colorOverLife = Gradient(
        {{0.0f, Hex("#FFF6B0")}, {0.45f, Hex("#FF9A2EF0")}, {0.8f, Hex("#C8401CA0")}, {1.0f, Hex("#60201000")}});
    return s;
}

float ParticleEmitter::RandomRange(float a, float b) {
    // Effects draw from the cosmetic stream so that showing or skipping one never shifts the game's random draws.
    if (b <= a) return a;
    // Reached only for a real range: equal or reversed bounds return a above without using up a
    // draw.
    return CosmeticRandom::RangeFloat(a, b);
}

void ParticleEmitter::OnEnable() {
    Drawable::OnEnable();
    if (settings_.playOnEnable) Play();
}

// Living particles are kept, so a restart adds its burst to them. Clearing rateDebt_ stops a
// fraction owed by the previous run from carrying over.
void ParticleEmitter::Play() {
    playing_ = true;
    playTime_ = 0.0f;
    rateDebt_ = 0.0f;
    Emit(settings_.burstCount);
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Emit(int count) {
    // Trims the request to the free room: with 40 allowed and 35 alive, a request for 14 yields 5.
    // The result is negative when maxParticles was lowered below the current count, which the next
    // line also catches.
    count = std::min(count, settings_.maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    // The transform is read once per call and its values are baked into the particles, so moving
    // the object later does not drag them along.
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Vector3 direction = t.rotation() * settings_.localDirection;
    const Vector3 scale3 = t.lossyScale();
    // Absolute values keep speeds and sizes positive on a mirrored object, whose scale is negative
    // on one axis.
    const float scale = std::max(std::fabs(scale3.x), std::fabs(scale3.y));
    // Flattened to xy, a unit direction within about 6 degrees of the z axis is shorter than 0.1
    // and gives no dependable angle, so it emits all round.
    const bool allRound = Vector2{direction.x, direction.y}.magnitude() < 0.1f || settings_.spreadDegrees >= 180.0f;
    const float baseAngle = std::atan2(direction.y, direction.x) * kRad2Deg;
    const float spread = allRound ? 180.0f : settings_.spreadDegrees;
    for (int i = 0; i < count; ++i) {
        const float angle = (baseAngle + RandomRange(-spread, spread)) * kDeg2Rad;
        const float speed = RandomRange(settings_.speedMin, settings_.speedMax) * scale;
        const float spawnAngle = RandomRange(0.0f, 2.0f * 3.14159265f);
        // The square root spreads starting points evenly over the disc: half the radius encloses a
        // quarter of the area, and a draw of 0.25 lands exactly there. Without it they would crowd
        // the centre.
        const float spawnDistance = std::sqrt(RandomRange(0.0f, 1.0f)) * settings_.spawnRadius * scale;
        Particle p;
        p.position = Vector2{origin.x, origin.y} + Vector2{std::cos(spawnAngle), std::sin(spawnAngle)} * spawnDistance;
        p.velocity = Vector2{std::cos(angle), std::sin(angle)} * speed;
        p.age = 0.0f;
        // The floor keeps the division by lifetime in Draw from hitting zero.
        p.lifetime = std::max(1e-3f, RandomRange(settings_.lifetimeMin, settings_.lifetimeMax));
        p.size = RandomRange(settings_.startSizeMin, settings_.startSizeMax) * scale;
        p.angle = settings_.shape == ParticleShape::Circle ? 0.0f : angle * kRad2Deg;
        p.angularSpeed = RandomRange(-settings_.angularSpeedMax, settings_.angularSpeedMax);
        particles_.push_back(p);
    }
}

void ParticleEmitter::Update() { Simulate(Time::deltaTime()); }

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) p.age += dt;
    // Culling after ageing leaves only particles with age below lifetime, so the life fraction in
    // Draw stays under 1.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Clamped because a long step would otherwise reverse the motion: drag 3 with dt 0.5 gives 1 -
    // 1.5 = -0.5.
    const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
    for (Particle& p : particles_) {
        p.velocity.y -= settings_.gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.angle += p.angularSpeed * dt;
    }
    if (!playing_) return;
    playTime_ += dt;
    rateDebt_ += settings_.ratePerSecond * dt;
    // Whole particles are emitted and the fraction waits: 10 per second over 0.25 s owes 2.5, so 2
    // go out and 0.5 remains. Particles that Emit drops for lack of room are not owed again.
    const int owed = static_cast<int>(rateDebt_);
    if (owed > 0) {
        rateDebt_ -= static_cast<float>(owed);
        Emit(owed);
    }
    if (playTime_ >= settings_.duration) {
        if (settings_.looping && settings_.duration > 0.0f) {
            // Keeps the overshoot so loops hold their rhythm: 0.6 s into a 0.5 s loop continues at
            // 0.1. A step spanning several loops still gives one burst. The duration check above
            // keeps fmod from dividing by zero.
            playTime_ = std::fmod(playTime_, settings_.duration);
            Emit(settings_.burstCount);
        } else {
            playing_ = false;
        }
    }
}

// With no particles it returns false and leaves min and max untouched.
bool ParticleEmitter::WorldBounds(Vector2& min, Vector2& max) const {
    if (particles_.empty()) return false;
    min = max = particles_.front().position;
    float largest = 0.0f;
    for (const Particle& p : particles_) {
        min = {std::min(min.x, p.position.x), std::min(min.y, p.position.y)};
        max = {std::max(max.x, p.position.x), std::max(max.y, p.position.y)};
        largest = std::max(largest, p.size);
    }
    // Size is a full width, so this margin is about twice the half-width. That covers a turned
    // square, whose corners reach 0.71 of its size, and the shard's tip at 0.6.
    const float margin = largest * std::max(1.0f, settings_.endSizeScale);
    min -= Vector2{margin, margin};
    max += Vector2{margin, margin};
    return true;
}

void ParticleEmitter::Draw(DrawContext& context) {
    const Sprite& dot = Dot(settings_.shape);
    for (const Particle& p : particles_) {
        const float u = p.age / p.lifetime;
        const float size = p.size * Lerp(1.0f, settings_.endSizeScale, u);
        const Affine2D toPixels = context.worldToPixels * Affine2D::TRS(p.position, p.angle, {size, size});
        // The empty clip list matters: DrawSprite tries the backend's cached raster only when
        // there is none.
        context.backend.DrawSprite(dot, toPixels, settings_.colorOverLife.Evaluate(u), {}, blendMode_);
    }
}

}  // namespace engine
