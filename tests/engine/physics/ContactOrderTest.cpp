/*
 * Pins down the order in which contact calls reach behaviours and the point of view they are told
 * from. RunScene builds one fixed scene in a Runtime of its own, varies the memory layout and the
 * order of attaching colliders, and returns the log its recorders share. One test compares that
 * log with a written-out sequence and the next compares it across layouts, so that an order
 * resting on addresses or fixtures can show up as a difference. The last test lands a crate on the
 * ground under four making and attaching orders and checks the signs each side sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsTestSupport.hpp"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

/// Writes every contact call of its object into one log shared by the whole scene, as "receiver>other".
class SharedRecorder : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider2D& other) override {
        log->push_back(gameObject().name() + ">" + other.gameObject().name());
    }
    // Solid contacts are written with | instead of >, so the log tells the two kinds of call
    // apart.
    void OnCollisionEnter(const engine::Collision2D& collision) override {
        log->push_back(gameObject().name() + "|" + collision.gameObject().name());
    }
    // Not owned. It must be set before the first step, since both handlers use it without a null
    // check.
    Lines* log = nullptr;
};

/// How scratch objects are made and freed around the scene, so that its objects land at other addresses.
enum class Junk { None, FreedBefore, KeptBetween, FreedEveryOther };

/// One way of laying the same scene out in memory. Attaching the colliders last-made object first also puts
/// them in reverse address order with any allocator, and has Box2D make their fixtures in that order.
struct Layout {
    const char* label;
    Junk junk;
    bool collidersInReverse;
};

/// Builds one small scene where several pairs begin in the same step, steps it, and returns the calls in the
/// order the behaviours heard them.
Lines RunScene(Layout layout) {
    const Junk junk = layout.junk;
    engine::Runtime rt;
    rt.Module<engine::PhysicsWorld>();
    Lines log;
    std::vector<GameObject*> scratch;
    // Junk carries the same collider and recorder types as the scene objects but is deactivated
    // before it gets them, so it takes up memory without joining the contacts. It writes to the
    // same log, so a stray call to it would break the comparison.
    auto makeJunk = [&](int count) {
        for (int i = 0; i < count; ++i) {
            GameObject& go = GameObject::Create("junk");
            go.SetActive(false);
            go.AddComponent<engine::BoxCollider2D>();
            go.AddComponent<SharedRecorder>().log = &log;
            scratch.push_back(&go);
        }
    };
    if (junk == Junk::FreedBefore || junk == Junk::FreedEveryOther) {
        makeJunk(48);
        for (std::size_t i = 0; i < scratch.size(); ++i) {
            // FreedBefore releases all 48 objects; FreedEveryOther releases the 24 at odd indexes,
            // which leaves gaps between the ones that stay.
            if (junk == Junk::FreedBefore || i % 2 == 1) rt.Destroy(*scratch[i]);
        }
        rt.StepFrames(1);
    }
    // Attaching is put off so that the objects are always made in the same order while their
    // colliders can be added in either order.
    std::vector<std::function<void()>> attachColliders;
    auto box = [&](const char* name, Vector2 position, Vector2 size, const RigidbodyType2D* type, bool trigger) {
        if (junk == Junk::KeptBetween) makeJunk(3);
        GameObject& go = GameObject::Create(name);
        go.transform().position(Vector3{position.x, position.y, 0.0f});
        if (type) go.AddComponent<engine::Rigidbody2D>().bodyType(*type);
        go.AddComponent<SharedRecorder>().log = &log;
        // Size and trigger are captured by value because the parameters of box are gone by the
        // time the closure runs.
        attachColliders.emplace_back([&go, size, trigger] {
            auto& collider = go.AddComponent<engine::BoxCollider2D>();
            collider.size(size);
            collider.isTrigger(trigger);
        });
    };
    constexpr RigidbodyType2D kDynamic = RigidbodyType2D::Dynamic;
    constexpr RigidbodyType2D kKinematic = RigidbodyType2D::Kinematic;
    box("ground", {0.0f, -5.0f}, {10.0f, 1.0f}, nullptr, false);
    box("zoneA", {5.0f, 0.0f}, {2.0f, 2.0f}, &kKinematic, true);
    // The crate's bottom is at -4.6 and the ground's top at -4.5, so they overlap from the start
    // and their contact begins in the single step below.
    box("crate", {0.0f, -4.1f}, {1.0f, 1.0f}, &kDynamic, false);
    box("spearA", {5.0f, 0.0f}, {0.5f, 0.2f}, &kKinematic, true);
    box("zoneB", {5.5f, 0.0f}, {2.0f, 2.0f}, &kKinematic, true);
    // Its lower edge and the upper edge of spearA both lie at y = 0.1; the expected sequence
    // counts this bare touch as a contact.
    box("spearB", {5.2f, 0.2f}, {0.5f, 0.2f}, &kKinematic, false);
    if (layout.collidersInReverse) std::reverse(attachColliders.begin(), attachColliders.end());
    for (const auto& attach : attachColliders) attach();
    rt.StepFrames(1);
    return log;
}

// The six kinematic pairs are sorted by their earlier-made member, then by the later one: zoneA
// with spearA, zoneB and spearB, then spearA with zoneB and spearB, then zoneB with spearB. With
// the crate's landing that makes 7 pairs and 14 calls.
TEST(ContactOrder, PairsAreToldInCreationOrderEarlierMadeSideFirst) {
    // Box2D's contacts first, then the overlaps among kinematic bodies, each group by creation order.
    const Lines expected{
        "ground|crate",  "crate|ground",  "zoneA>spearA", "spearA>zoneA", "zoneA>zoneB",
        "zoneB>zoneA",   "zoneA>spearB",  "spearB>zoneA", "spearA>zoneB", "zoneB>spearA",
        "spearA>spearB", "spearB>spearA", "zoneB>spearB", "spearB>zoneB",
    };
    EXPECT_EQ(RunScene({"plain", Junk::None, false}), expected);
}

TEST(ContactOrder, SameSceneAtOtherAddressesHearsTheSameSequence) {
    const Lines reference = RunScene({"plain", Junk::None, false});
    // Without this check, scenes that all heard nothing would still compare as equal.
    ASSERT_EQ(reference.size(), 14u);
    const Layout layouts[] = {
        {"junk freed before", Junk::FreedBefore, false},
        {"junk kept between", Junk::KeptBetween, false},
        {"every other junk freed", Junk::FreedEveryOther, false},
        {"colliders in reverse", Junk::None, true},
        {"colliders in reverse among junk", Junk::KeptBetween, true},
    };
    for (const Layout& layout : layouts) EXPECT_EQ(RunScene(layout), reference) << layout.label;
}

struct LandingCase {
    const char* label;
    bool crateMadeFirst;
    bool crateColliderFirst;  // Box2D orders a pair by its fixtures, which can disagree with the objects
};

// In the two mixed cases the order of the objects and that of the fixtures disagree, so a normal
// passed on in Box2D's own order would point the wrong way for one of the sides.
TEST(ContactOrder, EitherSideSeesNormalsAndVelocityFromItsOwnPointOfView) {
    const LandingCase cases[] = {
        {"ground made and attached first", false, false},
        {"crate made and attached first", true, true},
        {"ground made first, crate attached first", false, true},
        {"crate made first, ground attached first", true, false},
    };
    for (const LandingCase& c : cases) {
        engine::Runtime rt;
        rt.Module<engine::PhysicsWorld>();
        GameObject* ground = nullptr;
        GameObject* crate = nullptr;
        auto makeGround = [&] { ground = &GameObject::Create("ground"); };
        auto makeCrate = [&] {
            crate = &GameObject::Create("crate");
            crate->transform().position(Vector3{0.0f, 2.5f, 0.0f});
            crate->AddComponent<engine::Rigidbody2D>();
        };
        c.crateMadeFirst ? (makeCrate(), makeGround()) : (makeGround(), makeCrate());
        auto attachGround = [&] { ground->AddComponent<engine::BoxCollider2D>().size({10.0f, 1.0f}); };
        auto attachCrate = [&] { crate->AddComponent<engine::BoxCollider2D>(); };
        c.crateColliderFirst ? (attachCrate(), attachGround()) : (attachGround(), attachCrate());
        auto& groundLog = ground->AddComponent<ContactRecorder>();
        auto& crateLog = crate->AddComponent<ContactRecorder>();
        rt.StepFrames(120);

        // The crate lands well before the 120 frames are over, so a single entry also shows that
        // resting on the ground is not reported again.
        ASSERT_EQ(crateLog.collisions, std::vector<std::string>{"ground"}) << c.label;
        ASSERT_EQ(groundLog.collisions, std::vector<std::string>{"crate"}) << c.label;
        const engine::Collision2D& onCrate = crateLog.lastCollision;
        const engine::Collision2D& onGround = groundLog.lastCollision;
        ASSERT_GE(onCrate.contactCount, 1) << c.label;
        ASSERT_GE(onGround.contactCount, 1) << c.label;
        EXPECT_NEAR(onCrate.contacts[0].normal.y, 1.0f, 1e-3f) << c.label << ": from the ground towards the crate";
        EXPECT_NEAR(onGround.contacts[0].normal.y, -1.0f, 1e-3f) << c.label << ": from the crate towards the ground";
        // The unit crate's bottom falls from 2.0 to the ground's top at 0.5, and sqrt(2 * 9.8 *
        // 1.5) is about 5.4. The tolerance leaves room for the speed being built up in whole
        // steps.
        EXPECT_NEAR(onCrate.relativeVelocity.y, 5.4f, 0.3f) << c.label << ": the ground comes up at the crate";
        EXPECT_NEAR(onGround.relativeVelocity.y, -onCrate.relativeVelocity.y, 1e-4f) << c.label;
    }
}

}  // namespace
}  // namespace physics_test
