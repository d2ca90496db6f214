#pragma once
// The physics module of a runtime: owns the Box2D world and every body, fixture and joint in it.
// Reached with runtime.Module<PhysicsWorld>(); game code normally goes through the components and Physics2D.
//
// Each fixed step of 1/60 s of scaled game time (none while timeScale is 0):
//   1. colliders and joints enabled since the last step get their shapes and joints;
//   2. layer changes are applied, and bodies whose transforms were moved by code are put where the transforms
//      are (shapes are rebuilt when a scale changed; a rebuilt shape's contacts begin again);
//   3. Box2D steps; a body flying free (no joint, no solid contact) takes gravity in two half steps around
//      it, which puts it exactly on the parabola p0 + v·t + g·t²/2 that an aiming preview draws;
//   4. bodies that moved write their world position and z rotation back to their transforms, parents first;
//   5. continuous bodies are swept along their way through the step, and the trigger zones they met and left
//      again on it are found, in the order they were met;
//   6. trigger overlaps between bodies that are not dynamic (two kinematic bodies, or kinematic and static),
//      which Box2D never pairs, are found;
//   7. contacts that began are reported: OnTriggerEnter(other) when either collider is a trigger, otherwise
//      OnCollisionEnter(collision). Each pair is reported once when it begins and again only after it has
//      separated. The call goes to every enabled Behaviour on the collider's object and, when the collider is a
//      shape of a Rigidbody2D on another object (an ancestor), to that object's Behaviours as well. Behaviours
//      that are disabled, on inactive objects or on objects destroyed by an earlier handler get nothing.
// Handlers run after the step, so they may create, move, enable or destroy anything.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/RaycastHit2D.hpp"

class b2Body;
class b2Shape;
class b2World;

namespace engine {

class Collider2D;
class ContactDispatcher;
class HingeJoint2D;
class Rigidbody2D;
enum class RigidbodyType2D : std::int32_t;

/// One simulated shape in world space, for a debug view.
struct WorldShape2D {
    bool circle = false;
    std::array<Vector2, 8> points{};  // polygon corners, counter-clockwise
    int pointCount = 0;
    Vector2 center;  // circle
    float radius = 0.0f;
    const Collider2D* collider = nullptr;
    bool isTrigger = false;
    RigidbodyType2D bodyType{};  // Static for a collider without a Rigidbody2D
    bool awake = false;
};

class PhysicsWorld final : public RuntimeModule {
  public:
    /// Solver iterations of every step. More than Box2D's recommended 8 and 3: the jointed ragdolls (elbows and
    /// knees, light forearms and shins) otherwise open their hinges and pass their limits when they hit the ground.
    static constexpr int kVelocityIterations = 20;
    static constexpr int kPositionIterations = 10;

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;
    void OnObjectRemoved(GameObject& object) override;

    Vector2 gravity() const;
    void gravity(Vector2 value);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// Bit b is set when layer `layer` collides with layer b.
    std::uint32_t collisionMask(int layer) const { return layerMasks_[static_cast<std::size_t>(layer & 31)]; }
    /// See Physics2D::IgnoreCollision.
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore);
    bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;
    /// Collider pairs ignoring each other right now.
    std::size_t ignoredPairCount() const;

    /// See Physics2D::OverlapPoint and the queries after it.
    Collider2D* OverlapPoint(Vector2 worldPoint, std::uint32_t layerMask);
    std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint, std::uint32_t layerMask);
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask,
                                         QueryTriggers triggers);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask,
                                              QueryTriggers triggers);
    std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees, std::uint32_t layerMask,
                                           QueryTriggers triggers);
    /// Appends every simulated shape in world space.
    void CollectShapes(std::vector<WorldShape2D>& out);

    // Counts, for tests and statistics.
    int bodyCount() const;
    int jointCount() const;
    std::uint64_t stepCount() const { return stepCount_; }
    /// Collider pairs that are touching right now (triggers included).
    std::size_t touchingPairCount() const;

    // Used by the physics components; not for game code.
    void Add(Rigidbody2D& rigidbody);
    void Remove(Rigidbody2D& rigidbody);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(HingeJoint2D& hinge);
    void Remove(HingeJoint2D& hinge);
    /// The collider's shape is rebuilt now when it is simulated.
    void RebuildShape(Collider2D& collider);
    /// Builds the hinge's joint now when both bodies exist.
    void TryConnect(HingeJoint2D& hinge);
    void Disconnect(HingeJoint2D& hinge);
    void ApplyBodyType(Rigidbody2D& rigidbody);
    /// A body was enabled or disabled, or a collider turned into a trigger or back: the trigger scan looks at
    /// its candidates again.
    void ScanCandidatesChanged();
    /// A collider that is being destroyed drops its ignored pairs.
    void ForgetIgnoredPairs(Collider2D& collider);
    b2World& box2d() { return *world_; }
    /// Brings in colliders and joints enabled since the last step (queries call it so they see them at once).
    void ResolvePending();

  private:
    // PhysicsWorldBodies.cpp: making and removing bodies, fixtures and joints.
    void CreateBody(Rigidbody2D& rigidbody);
    void DestroyBody(b2Body* body);
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    void DetachColliders(Rigidbody2D& rigidbody);
    void BuildFixtures(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    void MarkPending(Collider2D& collider);
    /// The non-dynamic trigger scan may hold the collider's fixtures (its body is not dynamic).
    static bool MayBeScanned(const Collider2D& collider);
    b2Body& GroundBody();
    template <class T>
    static void AddTo(std::vector<T*>& registry, T& item);
    template <class T>
    static void RemoveFrom(std::vector<T*>& registry, T& item);

    // PhysicsWorldQueries.cpp.
    /// Brings the simulation up to the scene as it is now.
    void PrepareQuery();
    /// The colliders whose shapes overlap `shape` (world space), in creation order of their objects.
    std::vector<Collider2D*> OverlapShapeAll(const b2Shape& shape, std::uint32_t layerMask, QueryTriggers triggers);

    // PhysicsWorldSync.cpp: transforms to bodies before the step, bodies to transforms after it.
    void RefreshLayers();
    void SyncFromTransforms();
    void SyncRigidbody(Rigidbody2D& rigidbody);
    void SyncCollider(Collider2D& collider);
    void BeforeSolve(float dt);
    void AddBulletPath(Rigidbody2D& rigidbody);
    void AfterSolve(float dt);
    void WriteBack();
    void WriteBack(Rigidbody2D& rigidbody);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactDispatcher> contacts_;
    b2Body* ground_ = nullptr;
    std::array<std::uint32_t, 32> layerMasks_{};

    std::vector<Rigidbody2D*> rigidbodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<HingeJoint2D*> hinges_;
    std::vector<Collider2D*> pendingColliders_;
    std::vector<Collider2D*> ignoring_;  // colliders whose ignoreWorld_ is this world
    bool hingesPending_ = false;
    std::uint64_t stepCount_ = 0;
    std::vector<std::pair<int, Rigidbody2D*>> moved_;  // write-back scratch: hierarchy depth, body
};

}  // namespace engine
