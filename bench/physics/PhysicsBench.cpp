// The cost of the Box2D adapter: one second (60 steps) of a busy battle — 100 dynamic bodies, 20 moving
// kinematic triggers and 10 falling ragdolls of 10 parts and 9 hinges — stepped through the engine's physics
// module (a full runtime frame) and the same world stepped with plain Box2D calls. CPU time of the stepping
// only; prints the ratio at the end, measured with both worlds taking turns. A second pair adds 20 thrown
// projectiles marked continuous (Box2D bullets), which the adapter also sweeps through the trigger zones.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {

constexpr int kDynamicBodies = 100;
constexpr int kTriggers = 20;
constexpr int kRagdolls = 10;
constexpr int kProjectiles = 20;
constexpr int kSteps = 60;
// kSteps steps of this length make exactly one simulated second, so changing one constant means
// changing the other.
constexpr float kDt = 1.0f / 60.0f;

// ---------------------------------------------------------------------------------------------------------------
// The scene, described once and built twice.

struct Part {
    // Used only by the engine scene, as the name of the game object.
    const char* name;
    int parent;  // index of the part it hangs from, −1 for the torso
    float x, y;  // position relative to the ragdoll's origin
    float width, height;
    // A circle takes its diameter from width and ignores height.
    bool circle;
    float jointX, jointY;  // hinge point relative to the origin
};

const Part kParts[] = {
    {"torso", -1, 0.0f, 0.0f, 0.5f, 1.0f, false, 0.0f, 0.0f},
    {"head", 0, 0.0f, 0.8f, 0.5f, 0.5f, true, 0.0f, 0.5f},
    {"upperArmL", 0, -0.35f, 0.2f, 0.2f, 0.5f, false, -0.35f, 0.45f},
    {"lowerArmL", 2, -0.35f, -0.3f, 0.18f, 0.5f, false, -0.35f, -0.05f},
    {"upperArmR", 0, 0.35f, 0.2f, 0.2f, 0.5f, false, 0.35f, 0.45f},
    {"lowerArmR", 4, 0.35f, -0.3f, 0.18f, 0.5f, false, 0.35f, -0.05f},
    {"thighL", 0, -0.15f, -0.78f, 0.22f, 0.55f, false, -0.15f, -0.5f},
    {"shinL", 6, -0.15f, -1.33f, 0.2f, 0.55f, false, -0.15f, -1.05f},
    {"thighR", 0, 0.15f, -0.78f, 0.22f, 0.55f, false, 0.15f, -0.5f},
    {"shinR", 8, 0.15f, -1.33f, 0.2f, 0.55f, false, 0.15f, -1.05f},
};
// Follows the table, so the per-ragdoll arrays grow with it. Ten parts with one root give nine
// hinges.
constexpr int kPartCount = static_cast<int>(sizeof(kParts) / sizeof(kParts[0]));

// Fills rows of 20 from the bottom up, 2 apart across and 1.5 apart in height. Body 45 is in
// column 5 of row 2, at (-10, 5).
b2Vec2 DynamicBodyPosition(int i) {
    return {-20.0f + 2.0f * static_cast<float>(i % 20), 2.0f + 1.5f * static_cast<float>(i / 20)};
}
bool DynamicBodyIsCircle(int i) { return i % 2 == 1; }
// The ten origins run from x = -18 to 18, above the top row of loose bodies at y = 8, so the
// ragdolls fall onto them.
b2Vec2 RagdollOrigin(int i) { return {-18.0f + 4.0f * static_cast<float>(i), 12.0f}; }
// Depends only on the index and the step, so both scenes move their triggers along the same path.
// Each one swings 1.5 to either side of its own centre, and adding i shifts the phase between
// neighbours. Trigger 0 starts at -19 and is near -17.5 at step 8.
float TriggerX(int i, int step) {
    return -19.0f + 2.0f * static_cast<float>(i) +
           1.5f * std::sin(0.2f * static_cast<float>(step) + static_cast<float>(i));
}
// The triggers are 2 high, so they reach from -0.5 to 1.5 and stand exactly on the top of the
// ground.
constexpr float kTriggerY = 0.5f;
// Box2D wants radians; the engine scene gives the same limit in degrees, and the two must be
// changed together.
constexpr float kLimit = 0.785398f;  // 45 degrees
// Thrown at the player's top force on 1 kg, 30 degrees up, falling with gravity scale 3.
b2Vec2 ProjectilePosition(int i) { return {-20.0f + 2.0f * static_cast<float>(i), 3.0f}; }
// The speed is about 35.8, or 0.6 per step. That is the full width of a loose body, so a
// projectile could jump past one between two steps without continuous collision.
const b2Vec2 kProjectileVelocity{31.0f, 17.9f};
constexpr float kProjectileGravityScale = 3.0f;

// ---------------------------------------------------------------------------------------------------------------
// Plain Box2D.

struct CountingListener final : b2ContactListener {
    // Box2D calls this whenever two fixtures begin to touch, solid pairs as well as sensors.
    void BeginContact(b2Contact*) override { ++began; }
    long began = 0;
};

struct RawScene {
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0.0f, -9.8f));
    CountingListener listener;
    // The world owns the bodies; these pointers are only for moving them and are valid as long as
    // it lives.
    std::vector<b2Body*> triggers;

    // Takes full sizes, as the engine's box collider does, and halves them for Box2D: a 0.6 by 0.6
    // box gets half extents of 0.3.
    static b2Body* Make(b2World& world, b2BodyType type, b2Vec2 position, float width, float height, bool circle,
                        bool sensor) {
        b2BodyDef def;
        def.type = type;
        def.position = position;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        b2CircleShape round;
        b2FixtureDef fixture;
        if (circle) {
            round.m_radius = 0.5f * width;
            fixture.shape = &round;
        } else {
            box.SetAsBox(0.5f * width, 0.5f * height);
            fixture.shape = &box;
        }
        fixture.density = 1.0f;
        fixture.friction = 0.4f;
        fixture.isSensor = sensor;
        // Box2D copies the shape here, so the local box and circle may go out of scope afterwards.
        body->CreateFixture(&fixture);
        return body;
    }

    // Creates the same objects in the same order as EngineScene. A change to one constructor has
    // to be repeated in the other, or the ratio no longer compares equal work.
    explicit RawScene(int projectiles = 0) {
        // The world keeps only the address, so the listener has to stay where it is while the
        // world is stepped.
        world->SetContactListener(&listener);
        Make(*world, b2_staticBody, {0.0f, -1.0f}, 60.0f, 1.0f, false, false);
        for (int i = 0; i < kDynamicBodies; ++i) {
            Make(*world, b2_dynamicBody, DynamicBodyPosition(i), 0.6f, 0.6f, DynamicBodyIsCircle(i), false);
        }
        for (int i = 0; i < kTriggers; ++i) {
            triggers.push_back(Make(*world, b2_kinematicBody, {TriggerX(i, 0), kTriggerY}, 0.4f, 2.0f, false, true));
        }
        for (int r = 0; r < kRagdolls; ++r) {
            const b2Vec2 origin = RagdollOrigin(r);
            b2Body* bodies[kPartCount];
            for (int p = 0; p < kPartCount; ++p) {
                const Part& part = kParts[p];
                bodies[p] = Make(*world, b2_dynamicBody, origin + b2Vec2(part.x, part.y), part.width, part.height,
                                 part.circle, false);
                if (part.parent < 0) continue;
                b2RevoluteJointDef joint;
                // The hinge point is given in world coordinates and converted to each body's own
                // frame using its current position, so both bodies must already be in place. The
                // limits below count from this starting pose.
                joint.Initialize(bodies[part.parent], bodies[p], origin + b2Vec2(part.jointX, part.jointY));
                joint.enableLimit = true;
                joint.lowerAngle = -kLimit;
                joint.upperAngle = kLimit;
                world->CreateJoint(&joint);
            }
        }
        for (int i = 0; i < projectiles; ++i) {
            b2Body* body = Make(*world, b2_dynamicBody, ProjectilePosition(i), 0.25f, 0.06f, false, false);
            // Box2D sweeps ordinary dynamic bodies only against static and kinematic ones; a
            // bullet is also swept against other dynamic bodies.
            body->SetBullet(true);
            body->SetGravityScale(kProjectileGravityScale);
            body->SetLinearVelocity(kProjectileVelocity);
        }
    }

    void Step(int step) {
        // The triggers move before the step, so this step's collision pass sees their new places.
        // EngineScene keeps the same order.
        for (int i = 0; i < kTriggers; ++i)
            triggers[static_cast<std::size_t>(i)]->SetTransform({TriggerX(i, step), kTriggerY}, 0.0f);
        // The adapter's own iterations, so the comparison is of the same solver work.
        world->Step(kDt, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
    }
};

// ---------------------------------------------------------------------------------------------------------------
// The same through the engine.

class TriggerCounter final : public engine::Behaviour {
  public:
    // Sits on the trigger objects only, so unlike the raw listener it does not hear of solid
    // bodies touching each other.
    void OnTriggerEnter(engine::Collider2D&) override { ++began; }
    long began = 0;
};

struct EngineScene {
    // Members are initialised before the constructor body runs, so the runtime exists when the
    // first game object is created.
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    std::vector<engine::Transform*> triggers;

    // A null type means no Rigidbody2D at all, which is how the ground is made; the raw scene uses
    // a static body there.
    static engine::GameObject& Make(const char* name, engine::RigidbodyType2D* type, b2Vec2 position, float width,
                                    float height, bool circle, bool trigger) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.transform().position(engine::Vector3{position.x, position.y, 0.0f});
        if (type) go.AddComponent<engine::Rigidbody2D>().bodyType(*type);
        engine::Collider2D* collider = nullptr;
        if (circle) {
            auto& c = go.AddComponent<engine::CircleCollider2D>();
            c.radius(0.5f * width);
            collider = &c;
        } else {
            auto& c = go.AddComponent<engine::BoxCollider2D>();
            c.size({width, height});
            collider = &c;
        }
        collider->isTrigger(trigger);
        return go;
    }

    explicit EngineScene(int projectiles = 0) {
        auto dynamic = engine::RigidbodyType2D::Dynamic;
        auto kinematic = engine::RigidbodyType2D::Kinematic;
        Make("ground", nullptr, {0.0f, -1.0f}, 60.0f, 1.0f, false, false);
        for (int i = 0; i < kDynamicBodies; ++i) {
            Make("crate", &dynamic, DynamicBodyPosition(i), 0.6f, 0.6f, DynamicBodyIsCircle(i), false);
        }
        for (int i = 0; i < kTriggers; ++i) {
            engine::GameObject& go = Make("trigger", &kinematic, {TriggerX(i, 0), kTriggerY}, 0.4f, 2.0f, false, true);
            go.AddComponent<TriggerCounter>();
            triggers.push_back(&go.transform());
        }
        for (int r = 0; r < kRagdolls; ++r) {
            const b2Vec2 origin = RagdollOrigin(r);
            engine::GameObject& root = engine::GameObject::Create("ragdoll");
            root.transform().position(engine::Vector3{origin.x, origin.y, 0.0f});
            engine::GameObject* parts[kPartCount];
            for (int p = 0; p < kPartCount; ++p) {
                const Part& part = kParts[p];
                engine::GameObject& go = Make(part.name, &dynamic, origin + b2Vec2(part.x, part.y), part.width,
                                              part.height, part.circle, false);
                // Limbs hang from the part they are joined to, as in a character rig.
                go.transform().SetParent(part.parent < 0 ? &root.transform() : &parts[part.parent]->transform(), true);
                parts[p] = &go;
                if (part.parent < 0) continue;
                auto& hinge = go.AddComponent<engine::HingeJoint2D>();
                hinge.connectedBody(parts[part.parent]->GetComponent<engine::Rigidbody2D>());
                // The anchor is relative to the part's own centre, while the table measures from
                // the ragdoll's origin. For the head, 0.5 - 0.8 gives -0.3, a point below its
                // centre.
                hinge.anchor({part.jointX - part.x, part.jointY - part.y});
                hinge.useLimits(true);
                hinge.limits({-45.0f, 45.0f});
            }
        }
        for (int i = 0; i < projectiles; ++i) {
            engine::GameObject& go = Make("spear", &dynamic, ProjectilePosition(i), 0.25f, 0.06f, false, false);
            // The pointer can be used unchecked because Make adds a Rigidbody2D whenever it is
            // given a type.
            auto& body = *go.GetComponent<engine::Rigidbody2D>();
            // The counterpart of SetBullet in the raw scene.
            body.collisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
            body.gravityScale(kProjectileGravityScale);
            body.velocity({kProjectileVelocity.x, kProjectileVelocity.y});
        }
    }

    void Step(int step) {
        for (int i = 0; i < kTriggers; ++i) {
            triggers[static_cast<std::size_t>(i)]->position(engine::Vector3{TriggerX(i, step), kTriggerY, 0.0f});
        }
        runtime->Step(kDt);
    }
};

// Counts CPU time of the calling thread only: waiting is left out, and so is work done on other
// threads. 2 s and 500000000 ns become 2.5.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// CPU seconds for one second of the scene; building and tearing it down are not counted.
template <class Scene>
double TimeOneSecond(int projectiles = 0) {
    auto scene = std::make_unique<Scene>(projectiles);
    const double start = ThreadSeconds();
    // Starts at 1 because the constructors have already placed the triggers for step 0.
    for (int step = 1; step <= kSteps; ++step) scene->Step(step);
    const double seconds = ThreadSeconds() - start;
    benchmark::DoNotOptimize(scene.get());
    return seconds;
}

template <class Scene>
void RunSecond(benchmark::State& state) {
    // The time handed over here is used only because the benchmarks are registered with
    // UseManualTime; otherwise the library would time the building of the scene as well.
    for (auto _ : state) state.SetIterationTime(TimeOneSecond<Scene>());
}

// Both worlds in turn in every iteration, so that a busy machine slows both alike; the counter is the ratio.
void AdapterOverRaw(benchmark::State& state, int projectiles, const char* counter) {
    double raw = 0.0;
    double adapter = 0.0;
    for (auto _ : state) {
        const double r = TimeOneSecond<RawScene>(projectiles);
        const double a = TimeOneSecond<EngineScene>(projectiles);
        raw += r;
        adapter += a;
        // The table therefore shows the time of both worlds together, not of the adapter alone.
        state.SetIterationTime(r + a);
    }
    // A ratio of sums, so longer iterations weigh more. Raw times of 10 and 12 ms against 13 and
    // 15 ms give 28 / 22, about 1.27. The check avoids dividing by zero when nothing was measured.
    state.counters[counter] = raw > 0.0 ? adapter / raw : 0.0;
}

// RatioReporter finds the results by these counter names, so they have to match the strings it
// searches for.
void BM_AdapterOverRaw(benchmark::State& state) { AdapterOverRaw(state, 0, "ratio"); }
void BM_AdapterOverRawWithProjectiles(benchmark::State& state) {
    AdapterOverRaw(state, kProjectiles, "ratio_projectiles");
}

void BM_RawBox2D(benchmark::State& state) { RunSecond<RawScene>(state); }
void BM_EngineAdapter(benchmark::State& state) { RunSecond<EngineScene>(state); }
BENCHMARK(BM_RawBox2D)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineAdapter)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdapterOverRaw)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdapterOverRawWithProjectiles)->UseManualTime()->Unit(benchmark::kMillisecond);

// Keeps the ratio counters so that they can be printed as sentences after the table.
class RatioReporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates such as the mean and failed runs are passed over. With several
            // repetitions the last one reported overwrites the earlier ones.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            if (const auto it = run.counters.find("ratio"); it != run.counters.end()) ratio = it->second;
            if (const auto it = run.counters.find("ratio_projectiles"); it != run.counters.end()) {
                projectilesRatio = it->second;
            }
        }
    }
    // Zero stands for not measured, and main then leaves the sentence out, for example when a
    // filter skips the benchmark.
    double ratio = 0.0;
    double projectilesRatio = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.ratio > 0.0) std::printf("physics adapter / raw Box2D: %.2f (target at most 1.5)\n", reporter.ratio);
    if (reporter.projectilesRatio > 0.0) {
        std::printf("with %d continuous projectiles: %.2f\n", kProjectiles, reporter.projectilesRatio);
    }
    benchmark::Shutdown();
    return 0;
}
