#pragma once
// Small builders shared by the physics tests: a runtime with its physics world, bodies made in one line, and a
// behaviour that records the contact calls it receives.

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace physics_test {

using engine::GameObject;
using engine::RigidbodyType2D;
using engine::Vector2;
using engine::Vector3;

/// Remembers every contact call, by the name of the other object.
class ContactRecorder : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider2D& other) override { triggers.push_back(other.gameObject().name()); }
    void OnCollisionEnter(const engine::Collision2D& collision) override {
        collisions.push_back(collision.gameObject().name());
        lastCollision = collision;
    }
    std::vector<std::string> triggers;
    std::vector<std::string> collisions;
    engine::Collision2D lastCollision;
};

class PhysicsTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    engine::PhysicsWorld& world = rt.Module<engine::PhysicsWorld>();

    /// An object at `position` with a box collider and, unless `type` is null, a Rigidbody2D of that type.
    GameObject& Box(const std::string& name, Vector2 position, Vector2 size, const RigidbodyType2D* type,
                    bool trigger = false) {
        GameObject& go = GameObject::Create(name);
        go.transform().position(Vector3{position.x, position.y, 0.0f});
        if (type) go.AddComponent<engine::Rigidbody2D>().bodyType(*type);
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        box.size(size);
        box.isTrigger(trigger);
        return go;
    }
    GameObject& DynamicBox(const std::string& name, Vector2 position, Vector2 size = {1, 1}) {
        return Box(name, position, size, &kDynamic);
    }
    GameObject& KinematicBox(const std::string& name, Vector2 position, Vector2 size = {1, 1}, bool trigger = false) {
        return Box(name, position, size, &kKinematic, trigger);
    }
    GameObject& StaticBox(const std::string& name, Vector2 position, Vector2 size = {1, 1}, bool trigger = false) {
        return Box(name, position, size, nullptr, trigger);
    }
    static ContactRecorder& Recorder(GameObject& go) { return go.AddComponent<ContactRecorder>(); }
    static engine::Rigidbody2D& Body(GameObject& go) { return *go.GetComponent<engine::Rigidbody2D>(); }
    static void MoveTo(GameObject& go, Vector2 p) { go.transform().position(Vector3{p.x, p.y, 0.0f}); }

    static constexpr RigidbodyType2D kDynamic = RigidbodyType2D::Dynamic;
    static constexpr RigidbodyType2D kKinematic = RigidbodyType2D::Kinematic;
};

}  // namespace physics_test
