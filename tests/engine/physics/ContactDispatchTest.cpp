#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "PhysicsTestSupport.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"

namespace physics_test {
namespace {

using Names = std::vector<std::string>;

struct TriggerPair {
    const char* label;
    bool arrowIsTrigger;
    RigidbodyType2D targetType;  // Static: a collider without a Rigidbody2D
    bool targetIsTrigger;
    bool reports;
};

class NonDynamicTriggers : public PhysicsTest, public ::testing::WithParamInterface<TriggerPair> {
  protected:
    void SetUp() override {
        const TriggerPair c = GetParam();
        arrow = &KinematicBox("arrow", {-3.0f, 0.0f}, {0.5f, 0.2f}, c.arrowIsTrigger);
        target = c.targetType == RigidbodyType2D::Kinematic
                     ? &KinematicBox("target", {0.0f, 0.0f}, {0.6f, 2.0f}, c.targetIsTrigger)
                     : &StaticBox("target", {0.0f, 0.0f}, {0.6f, 2.0f}, c.targetIsTrigger);
        arrowLog = &Recorder(*arrow);
        targetLog = &Recorder(*target);
    }
    // Moves the arrow in small steps, one frame each, from x = from to x = to.
    void Fly(float from, float to) {
        const int frames = 12;
        for (int i = 0; i <= frames; ++i) {
            MoveTo(*arrow, {from + (to - from) * static_cast<float>(i) / frames, 0.0f});
            rt.StepFrames(1);
        }
    }
    GameObject* arrow = nullptr;
    GameObject* target = nullptr;
    ContactRecorder* arrowLog = nullptr;
    ContactRecorder* targetLog = nullptr;
};

TEST_P(NonDynamicTriggers, ReportOnceOnBothWhenTheyMeetAndAgainAfterParting) {
    const bool reports = GetParam().reports;
    Fly(-3.0f, 0.0f);
    rt.StepFrames(10);  // stays inside
    EXPECT_EQ(arrowLog->triggers, reports ? Names{"target"} : Names{});
    EXPECT_EQ(targetLog->triggers, reports ? Names{"arrow"} : Names{});
    EXPECT_EQ(world.touchingPairCount(), reports ? 1u : 0u);

    Fly(0.0f, -3.0f);
    EXPECT_EQ(world.touchingPairCount(), 0u);
    Fly(-3.0f, 0.0f);
    EXPECT_EQ(arrowLog->triggers, reports ? (Names{"target", "target"}) : Names{});
    EXPECT_EQ(targetLog->triggers, reports ? (Names{"arrow", "arrow"}) : Names{});
    EXPECT_TRUE(arrowLog->collisions.empty());
    EXPECT_TRUE(targetLog->collisions.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, NonDynamicTriggers,
    ::testing::Values(TriggerPair{"TriggerIntoKinematic", true, RigidbodyType2D::Kinematic, false, true},
                      TriggerPair{"TriggerIntoKinematicTrigger", true, RigidbodyType2D::Kinematic, true, true},
                      TriggerPair{"SolidIntoKinematicTrigger", false, RigidbodyType2D::Kinematic, true, true},
                      TriggerPair{"TriggerIntoStatic", true, RigidbodyType2D::Static, false, true},
                      TriggerPair{"SolidIntoStaticTrigger", false, RigidbodyType2D::Static, true, true},
                      TriggerPair{"SolidIntoKinematicSolid", false, RigidbodyType2D::Kinematic, false, false},
                      TriggerPair{"SolidIntoStaticSolid", false, RigidbodyType2D::Static, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

using ContactTest = PhysicsTest;

TEST_F(ContactTest, DynamicBodyFallingOntoAStaticBoxReportsOneCollisionOnEachSide) {
    GameObject& ground = StaticBox("ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    GameObject& crate = DynamicBox("crate", {0.0f, 2.5f});
    auto& groundLog = Recorder(ground);
    auto& crateLog = Recorder(crate);
    rt.StepFrames(120);  // falls, lands, comes to rest

    EXPECT_EQ(crateLog.collisions, Names{"ground"});
    EXPECT_EQ(groundLog.collisions, Names{"crate"});
    EXPECT_TRUE(crateLog.triggers.empty());
    const engine::Collision2D& hit = crateLog.lastCollision;
    EXPECT_EQ(hit.collider, ground.GetComponent<engine::Collider2D>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.ownRigidbody, &Body(crate));
    ASSERT_GE(hit.contactCount, 1);
    EXPECT_NEAR(hit.contacts[0].normal.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);  // from the ground towards the crate
    EXPECT_NEAR(hit.contacts[0].point.y, 0.5f, 0.05f);
    // Fell 1.5: about sqrt(2·9.8·1.5) = 5.4 towards the ground, so the ground moves up relative to the crate.
    EXPECT_NEAR(hit.relativeVelocity.y, 5.4f, 0.3f);
    EXPECT_NEAR(groundLog.lastCollision.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f);
}

TEST_F(ContactTest, ThrownSpearPassesThroughAKinematicHitZoneAndBothHearOfIt) {
    GameObject& head = KinematicBox("head", {5.0f, 0.0f}, {0.5f, 0.5f}, /*trigger=*/true);
    auto& headLog = Recorder(head);
    GameObject& spear = DynamicBox("spear", {0.0f, 0.0f}, {1.0f, 0.1f});
    auto& spearLog = Recorder(spear);
    Body(spear).gravityScale(0.0f);
    Body(spear).AddForce({25.0f, 0.0f}, engine::ForceMode2D::Impulse);
    rt.StepFrames(30);
    EXPECT_EQ(headLog.triggers, Names{"spear"});
    EXPECT_EQ(spearLog.triggers, Names{"head"});
    EXPECT_GT(spear.transform().position().x, 10.0f);  // a trigger does not stop it
    EXPECT_EQ(head.transform().position().x, 5.0f);
}

TEST_F(ContactTest, ColliderMadeOfSeveralPiecesReportsOnce) {
    StaticBox("ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    GameObject& spear = GameObject::Create("spear");
    spear.transform().position(Vector3{0.0f, 2.0f, 0.0f});
    spear.AddComponent<engine::Rigidbody2D>();
    auto& shaft = spear.AddComponent<engine::CapsuleCollider2D>();  // a box and two circles
    shaft.direction(engine::CapsuleDirection2D::Horizontal);
    shaft.size({2.0f, 0.3f});
    auto& log = Recorder(spear);
    rt.StepFrames(120);  // lands flat: all three pieces touch
    EXPECT_EQ(log.collisions, Names{"ground"});
    EXPECT_EQ(world.touchingPairCount(), 1u);
}

TEST_F(ContactTest, TriggerLetsABodyThroughAndSolidStopsIt) {
    StaticBox("floor", {0.0f, 0.0f}, {10.0f, 1.0f}, /*trigger=*/true);
    GameObject& crate = DynamicBox("crate", {0.0f, 2.0f});
    auto& log = Recorder(crate);
    rt.StepFrames(90);
    EXPECT_EQ(log.triggers, Names{"floor"});
    EXPECT_LT(crate.transform().position().y, -2.0f);

    // The other way round: a trigger limb that turns solid comes to rest on the ground.
    StaticBox("ground", {20.0f, 0.0f}, {10.0f, 1.0f});
    GameObject& limb = Box("limb", {20.0f, 3.0f}, {1.0f, 1.0f}, &kDynamic, /*trigger=*/true);
    limb.GetComponent<engine::Collider2D>()->isTrigger(false);
    rt.StepFrames(120);
    EXPECT_NEAR(limb.transform().position().y, 1.0f, 0.02f);
}

TEST_F(ContactTest, ColliderOnAChildAlsoReportsToTheObjectOfItsBody) {
    StaticBox("ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    GameObject& figure = GameObject::Create("figure");
    figure.transform().position(Vector3{0.0f, 3.0f, 0.0f});
    figure.AddComponent<engine::Rigidbody2D>();
    auto& figureLog = Recorder(figure);
    GameObject& foot = GameObject::Create("foot");
    foot.transform().SetParent(&figure.transform(), false);
    foot.transform().localPosition(Vector3{0.0f, -1.0f, 0.0f});
    foot.AddComponent<engine::BoxCollider2D>();
    auto& footLog = Recorder(foot);
    rt.StepFrames(120);
    EXPECT_EQ(figureLog.collisions, Names{"ground"});
    EXPECT_EQ(footLog.collisions, Names{"ground"});
    EXPECT_EQ(foot.GetComponent<engine::Collider2D>()->attachedRigidbody(), figure.GetComponent<engine::Rigidbody2D>());
    EXPECT_NEAR(figure.transform().position().y, 2.0f, 0.02f);  // the foot rests on the ground
}

TEST_F(ContactTest, DisabledBehavioursGetNothing) {
    StaticBox("ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    GameObject& crate = DynamicBox("crate", {0.0f, 2.0f});
    auto& listening = Recorder(crate);
    auto& deaf = Recorder(crate);
    deaf.enabled(false);
    rt.StepFrames(90);
    EXPECT_EQ(listening.collisions, Names{"ground"});
    EXPECT_TRUE(deaf.collisions.empty());
}

// Counts collision calls where the count outlives the object, and may destroy its object on the first.
class CountingHandler : public engine::Behaviour {
  public:
    CountingHandler(int& calls, bool destroys) : calls_(calls), destroys_(destroys) {}
    void OnCollisionEnter(const engine::Collision2D&) override {
        ++calls_;
        if (destroys_) engine::Destroy(&gameObject());
    }

  private:
    int& calls_;
    bool destroys_;
};

TEST_F(ContactTest, ObjectDestroyedByAHandlerGetsNothingFurther) {
    // The crate lands on two boxes in the same step.
    GameObject& left = StaticBox("left", {-0.6f, 0.0f}, {1.0f, 1.0f});
    GameObject& right = StaticBox("right", {0.6f, 0.0f}, {1.0f, 1.0f});
    auto& leftLog = Recorder(left);
    auto& rightLog = Recorder(right);
    GameObject& crate = DynamicBox("crate", {0.0f, 2.0f}, {2.0f, 1.0f});
    int destroyerCalls = 0;
    int laterCalls = 0;
    crate.AddComponent<CountingHandler>(destroyerCalls, true);
    crate.AddComponent<CountingHandler>(laterCalls, false);
    rt.StepFrames(90);
    EXPECT_EQ(destroyerCalls, 1);
    EXPECT_EQ(laterCalls, 0);
    // Whoever was not destroyed still hears about the crate.
    EXPECT_EQ(leftLog.collisions, Names{"crate"});
    EXPECT_EQ(rightLog.collisions, Names{"crate"});
    EXPECT_EQ(world.bodyCount(), 2);
}

// Goes back to its pool (deactivates itself) on a trigger contact, as a stuck weapon does.
class Pooled : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider2D&) override { gameObject().SetActive(false); }
};

TEST_F(ContactTest, HandlerThatDeactivatesItsObjectLeavesTheOtherSideItsCall) {
    GameObject& arrow = KinematicBox("arrow", {-2.0f, 0.0f}, {0.5f, 0.2f}, /*trigger=*/true);
    arrow.AddComponent<Pooled>();
    GameObject& target = KinematicBox("target", {0.0f, 0.0f}, {0.6f, 2.0f});
    auto& targetLog = Recorder(target);
    rt.StepFrames(1);
    MoveTo(arrow, {0.0f, 0.0f});
    rt.StepFrames(1);
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_EQ(targetLog.triggers, Names{"arrow"});
    EXPECT_EQ(world.touchingPairCount(), 0u);
    // Back from the pool, still inside the target: a new contact.
    arrow.SetActive(true);
    rt.StepFrames(1);
    EXPECT_EQ(targetLog.triggers, (Names{"arrow", "arrow"}));
}

TEST_F(ContactTest, RagdollPartTurningDynamicInsideATriggerDoesNotBeginAgain) {
    GameObject& zone = KinematicBox("zone", {0.0f, 0.0f}, {2.0f, 2.0f}, /*trigger=*/true);
    GameObject& limb = KinematicBox("limb", {0.0f, 0.0f}, {0.5f, 0.5f});
    auto& log = Recorder(zone);
    rt.StepFrames(2);
    ASSERT_EQ(log.triggers, Names{"limb"});
    Body(limb).bodyType(RigidbodyType2D::Dynamic);  // Box2D takes the pair over from here
    Body(limb).gravityScale(0.0f);
    rt.StepFrames(5);
    EXPECT_EQ(log.triggers, Names{"limb"});
    EXPECT_EQ(world.touchingPairCount(), 1u);
}

// The scan keeps its candidates from step to step; a change that rebuilds no shape must still reach it. Two
// kinematic pieces stand apart for a few steps, one of them changes, then the limb walks into the zone.
TEST_F(ContactTest, ScanSeesChangesMadeWhileItsCandidatesStandStill) {
    struct Case {
        const char* label;
        bool zoneIsTrigger;
        void (*change)(GameObject& zone, GameObject& limb);
        Names zoneHears;
    };
    const std::vector<Case> cases = {
        {"LimbMadeATrigger", false,
         [](GameObject&, GameObject& limb) { limb.GetComponent<engine::BoxCollider2D>()->isTrigger(true); },
         Names{"limb"}},
        {"ZoneMadeSolid", true,
         [](GameObject& zone, GameObject&) { zone.GetComponent<engine::BoxCollider2D>()->isTrigger(false); }, Names{}},
        {"ZoneTakenOutOfTheSimulation", true, [](GameObject& zone, GameObject&) { Body(zone).simulated(false); },
         Names{}},
        {"ZoneTakenOutAndBackIn", true,
         [](GameObject& zone, GameObject&) {
             Body(zone).simulated(false);
             Body(zone).simulated(true);
         },
         Names{"limb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject& zone = KinematicBox(std::string("zone") + c.label, {0.0f, 0.0f}, {2.0f, 2.0f}, c.zoneIsTrigger);
        GameObject& limb = KinematicBox("limb", {4.0f, 0.0f}, {0.5f, 0.5f});
        auto& log = Recorder(zone);
        rt.StepFrames(3);
        c.change(zone, limb);
        rt.StepFrames(1);
        MoveTo(limb, {0.5f, 0.0f});
        rt.StepFrames(2);
        EXPECT_EQ(log.triggers, c.zoneHears);
        engine::Destroy(&zone);
        engine::Destroy(&limb);
        rt.StepFrames(1);
    }
}

// A hit zone among the figures: its own figure's limbs and the other soldiers share its layer, which ignores
// itself; only what its layer row allows, and not two static colliders, begins with it.
TEST_F(ContactTest, HitZoneInACrowdMeetsOnlyWhatItsLayerRowAllows) {
    engine::Physics2D::IgnoreLayerCollision(10, 10, true);
    struct Piece {
        const char* name;
        Vector2 position;
        Vector2 size;
        const RigidbodyType2D* type;  // null: static
        bool trigger;
        int layer;
    };
    const std::vector<Piece> pieces = {
        {"zone", {0.0f, 0.0f}, {2.0f, 2.0f}, &kKinematic, true, 10},
        {"ownLimb", {0.5f, 0.0f}, {1.0f, 1.0f}, &kKinematic, false, 10},
        {"otherZone", {-0.5f, 0.0f}, {1.0f, 1.0f}, &kKinematic, true, 10},
        {"playerLimb", {0.6f, 0.8f}, {1.0f, 1.0f}, &kKinematic, false, 9},
        {"post", {0.9f, -0.9f}, {0.5f, 0.5f}, nullptr, false, 0},
        {"pit", {-0.9f, -0.9f}, {0.5f, 0.5f}, nullptr, true, 0},
        {"wall", {-1.6f, -0.9f}, {1.0f, 1.0f}, nullptr, false, 0},  // overlaps the pit only
        {"far", {3.0f, 0.0f}, {1.0f, 1.0f}, &kKinematic, false, 9},
    };
    std::vector<ContactRecorder*> logs;
    for (const Piece& piece : pieces) {
        GameObject& object = Box(piece.name, piece.position, piece.size, piece.type, piece.trigger);
        object.layer(piece.layer);
        logs.push_back(&Recorder(object));
    }
    rt.StepFrames(2);
    EXPECT_EQ(logs[0]->triggers, (Names{"playerLimb", "post", "pit"}));
    EXPECT_EQ(logs[1]->triggers, Names{});
    EXPECT_EQ(logs[2]->triggers, Names{});
    EXPECT_EQ(logs[3]->triggers, Names{"zone"});
    EXPECT_EQ(logs[5]->triggers, Names{"zone"});
    EXPECT_EQ(logs[6]->triggers, Names{});

    GameObject& far = *GameObject::Find("far");
    MoveTo(far, {0.6f, -0.4f});
    rt.StepFrames(1);
    MoveTo(far, {3.0f, 0.0f});
    rt.StepFrames(1);
    MoveTo(far, {0.6f, 0.4f});
    rt.StepFrames(1);
    EXPECT_EQ(logs[0]->triggers, (Names{"playerLimb", "post", "pit", "far", "far"}));
    EXPECT_EQ(logs[7]->triggers, (Names{"zone", "zone"}));
}

// A crowd scattered along x in no order: wide zones over narrow limbs, limbs that start left of a zone and reach
// into it, pieces on one layer and across two, static posts. Every overlap that the layer matrix allows, with a
// trigger on either side and not two static colliders, begins once on both sides, and nothing else does.
TEST_F(ContactTest, EveryAllowedTriggerOverlapInAScatteredCrowdBegins) {
    engine::Physics2D::IgnoreLayerCollision(8, 10, true);
    struct Piece {
        std::string name;
        Vector2 low;
        Vector2 high;
        bool trigger;
        bool isStatic;
        int layer;
    };
    const auto overlap = [](const Piece& a, const Piece& b) {
        return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
    };
    // Centres on whole units and half sizes of 0.15 or 0.65 plus whole units: any two edges that face each other
    // are at least 0.2 from touching, far more than the skin within which Box2D counts shapes as overlapping.
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    };
    const float halfWidths[] = {0.15f, 0.65f, 1.15f, 2.65f};
    const float halfHeights[] = {0.15f, 0.65f};
    const int layers[] = {8, 9, 10};
    std::vector<Piece> pieces;
    for (int i = 0; i < 36; ++i) {
        const Vector2 center{static_cast<float>(next(17)) - 8.0f, static_cast<float>(next(4))};
        const Vector2 half{halfWidths[next(4)], halfHeights[next(2)]};
        pieces.push_back(
            {"p" + std::to_string(i), center - half, center + half, next(2) == 0, next(5) == 0, layers[next(3)]});
    }
    std::vector<ContactRecorder*> logs;
    for (const Piece& piece : pieces) {
        GameObject& object = Box(piece.name, (piece.low + piece.high) * 0.5f, piece.high - piece.low,
                                 piece.isStatic ? nullptr : &kKinematic, piece.trigger);
        object.layer(piece.layer);
        logs.push_back(&Recorder(object));
    }
    rt.StepFrames(2);

    std::size_t pairs = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Names expected;
        for (std::size_t j = 0; j < pieces.size(); ++j) {
            const Piece& a = pieces[i];
            const Piece& b = pieces[j];
            const bool layersMeet = !((a.layer == 8 && b.layer == 10) || (a.layer == 10 && b.layer == 8));
            if (i != j && layersMeet && (a.trigger || b.trigger) && !(a.isStatic && b.isStatic) && overlap(a, b)) {
                expected.push_back(b.name);
            }
        }
        pairs += expected.size();
        Names heard = logs[i]->triggers;
        std::sort(expected.begin(), expected.end());
        std::sort(heard.begin(), heard.end());
        EXPECT_EQ(heard, expected) << pieces[i].name;
    }
    // The scatter must hold enough overlaps to mean something.
    EXPECT_GT(pairs, 20u);
}

}  // namespace
}  // namespace physics_test
