#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "PhysicsTestSupport.hpp"
#include "engine/core/CosmeticRandom.hpp"
#include "engine/core/Random.hpp"

namespace physics_test {
namespace {

/// Everything a run leaves behind: every body's pose and velocity after every frame, as raw bits, and the
/// contact calls in the order they were heard.
struct Trace {
    std::vector<std::uint32_t> bits;
    std::vector<std::string> contacts;
    bool operator==(const Trace&) const = default;
};

class TraceRecorder : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider2D& other) override {
        trace->contacts.push_back(gameObject().name() + ">" + other.gameObject().name());
    }
    void OnCollisionEnter(const engine::Collision2D& collision) override {
        trace->contacts.push_back(gameObject().name() + "|" + collision.gameObject().name());
    }
    Trace* trace = nullptr;
};

struct RunSetup {
    const char* label;
    std::uint64_t seed;
    bool cosmeticDrawsBetween;  // what effects and sounds would draw between the pushes
    bool extraGameplayDraw;     // a gameplay draw that is not in the reference run
};

// Crates tumble onto a floor and through a trigger zone while random pushes from the gameplay stream knock them
// about, a few seconds of game time.
Trace Simulate(const RunSetup& run) {
    engine::Random::InitState(run.seed);
    engine::Runtime rt;
    rt.Module<engine::PhysicsWorld>();
    Trace trace;
    auto make = [&](const std::string& name, Vector2 position, Vector2 size, bool dynamic, bool trigger) {
        GameObject& go = GameObject::Create(name);
        go.transform().position(Vector3{position.x, position.y, 0.0f});
        engine::Rigidbody2D* body = nullptr;
        if (dynamic) body = &go.AddComponent<engine::Rigidbody2D>();
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        box.size(size);
        box.isTrigger(trigger);
        go.AddComponent<TraceRecorder>().trace = &trace;
        return body;
    };
    make("floor", {0.0f, -4.0f}, {20.0f, 1.0f}, false, false);
    make("zone", {1.0f, -2.5f}, {3.0f, 2.0f}, false, true);
    std::vector<engine::Rigidbody2D*> crates;
    for (int i = 0; i < 5; ++i) {
        crates.push_back(make("crate" + std::to_string(i), {-2.0f + 1.1f * static_cast<float>(i), 1.0f + 0.7f * i},
                              {0.8f, 0.8f}, true, false));
    }

    for (int frame = 0; frame < 240; ++frame) {
        if (run.cosmeticDrawsBetween) {
            for (int k = 0; k <= frame % 4; ++k) engine::CosmeticRandom::InsideUnitCircle();
            engine::CosmeticRandom::RangeInt(1, 8);
        }
        if (run.extraGameplayDraw && frame == 100) engine::Random::value();
        if (frame % 6 == 0) {
            engine::Rigidbody2D& crate = *crates[static_cast<std::size_t>(engine::Random::RangeInt(0, 4))];
            const Vector2 push = engine::Random::InsideUnitCircle() * engine::Random::RangeFloat(1.0f, 6.0f);
            crate.AddForce(push, engine::ForceMode2D::Impulse);
        }
        rt.StepFrames(1);
        for (const engine::Rigidbody2D* crate : crates) {
            for (float v : {crate->position().x, crate->position().y, crate->rotation(), crate->velocity().x,
                            crate->velocity().y, crate->angularVelocity()}) {
                trace.bits.push_back(std::bit_cast<std::uint32_t>(v));
            }
        }
    }
    return trace;
}

TEST(Repeatability, SameSeedRepeatsBitForBitWhateverTheCosmeticStreamDoes) {
    constexpr std::uint64_t kSeed = 424242;
    const Trace reference = Simulate({"reference", kSeed, false, false});
    ASSERT_FALSE(reference.contacts.empty());
    const RunSetup runs[] = {
        {"again", kSeed, false, false},
        {"with cosmetic draws between", kSeed, true, false},
    };
    for (const RunSetup& run : runs) {
        const Trace trace = Simulate(run);
        EXPECT_TRUE(trace.bits == reference.bits) << run.label;
        EXPECT_EQ(trace.contacts, reference.contacts) << run.label;
    }
}

TEST(Repeatability, TheTraceFollowsTheGameplayStream) {
    // The comparison above only means something if the pushes shape the run: another seed, or one extra
    // gameplay draw midway, must leave a different trace.
    constexpr std::uint64_t kSeed = 424242;
    const Trace reference = Simulate({"reference", kSeed, false, false});
    const RunSetup runs[] = {
        {"another seed", kSeed + 1, false, false},
        {"one extra gameplay draw", kSeed, false, true},
    };
    for (const RunSetup& run : runs) EXPECT_FALSE(Simulate(run).bits == reference.bits) << run.label;
}

}  // namespace
}  // namespace physics_test
