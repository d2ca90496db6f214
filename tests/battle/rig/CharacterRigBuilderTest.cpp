/*
 * Builds the rigs of the content library and checks that each figure has what animation, physics
 * and battle code expect of it. The parameter lists come from the library itself, so a new rig is
 * tested without a change here. For the hit zones, both the simulated shapes and the drawn art are
 * reduced to axis-aligned boxes in world space, whose overlap is then measured. The tests on
 * single rigs cover skins, draw order and a missing controller.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/AnimationLibrary.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/battle/rig/RigFixture.hpp"

namespace game {
namespace {

using testing::RigFixture;

// An axis-aligned box that grows with each point added. It starts inverted, with min above max, so
// the first point sets both corners and a box without points has area zero.
struct Box {
    engine::Vector2 min{1e9f, 1e9f};
    engine::Vector2 max{-1e9f, -1e9f};
    void Add(engine::Vector2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // Each side is clamped on its own. Without that, two negative sides would multiply to a
    // positive area, and an empty box would look huge.
    float area() const { return std::max(0.0f, max.x - min.x) * std::max(0.0f, max.y - min.y); }
    // Only meaningful once a point has been added: the starting corners average to the origin, so
    // check the area first.
    engine::Vector2 center() const { return (min + max) * 0.5f; }
    bool Contains(engine::Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Overlap of two boxes, from the larger of the mins and the smaller of the maxes. On one axis,
// 0..2 and 1..3 share 1..2; 0..1 and 2..3 give min 2 and max 1, which the clamp in area() turns
// into zero.
float SharedArea(const Box& a, const Box& b) {
    Box both;
    both.min = {std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
    both.max = {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)};
    return both.area();
}

// The bounds of a collider's shapes as the physics simulates them.
Box SimulatedBounds(engine::Runtime& runtime, const engine::Collider2D& collider) {
    std::vector<engine::WorldShape2D> shapes;
    // This gathers the shapes of all colliders in the world, so they are filtered by address
    // below. A collider that is not simulated contributes nothing and leaves the box empty.
    runtime.Module<engine::PhysicsWorld>().CollectShapes(shapes);
    Box box;
    for (const auto& shape : shapes) {
        if (shape.collider != &collider) continue;
        if (shape.circle) {
            // Two opposite corners are enough for a circle: center (1, 2) with radius 0.5 gives
            // the box from (0.5, 1.5) to (1.5, 2.5).
            box.Add(shape.center - engine::Vector2{shape.radius, shape.radius});
            box.Add(shape.center + engine::Vector2{shape.radius, shape.radius});
        }
        for (int i = 0; i < shape.pointCount; ++i) box.Add(shape.points[i]);
    }
    return box;
}

Box ArtBounds(const engine::SpriteRenderer& renderer) {
    Box box;
    engine::Vector2 min, max;
    // A renderer without bounds leaves the box empty, so its area is zero.
    if (renderer.WorldBounds(min, max)) {
        box.Add(min);
        box.Add(max);
    }
    return box;
}

class EveryRig : public RigFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryRig, HasEveryChildItsControllerAnimates) {
    CharacterRigInstance& figure = Figure(GetParam());
    engine::Transform& root = figure.gameObject().transform();
    engine::Transform* render = root.Find(kRenderRootName);
    ASSERT_TRUE(render);
    auto* animator = render->gameObject().GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    ASSERT_TRUE(animator->controller());
    EXPECT_EQ(animator->controller(), engine::AnimationLibrary::Controller(figure.rig().controller));
    int tracks = 0;
    for (const engine::AnimationClip* clip : animator->controller()->Clips()) {
        for (const auto& track : clip->tracks) {
            ++tracks;
            // Track paths are relative to the render root, where the animator sits, and an empty
            // path means that root itself. Renaming or moving a node in a rig therefore breaks
            // each clip that names it, and this check tells which.
            EXPECT_TRUE(track.path.empty() || render->Find(track.path))
                << clip->name << " animates " << track.path << ", which the figure lacks";
        }
    }
    // Guards the loop above, which would also pass if the controller had no clips or tracks at
    // all.
    EXPECT_GT(tracks, 10);
    // The children the battle code reaches by path.
    for (const char* path : {"body", "body/head", "body/arm_back", "body/arm_front",
                             "body/arm_front/forearm_front/weapon", "leg_back", "leg_front", "leg_back/shin_back",
                             "leg_front/shin_front", "body/head/hat", "body/arm_back/forearm_back/shield"}) {
        EXPECT_TRUE(render->Find(path)) << path;
    }
    for (const char* anchor : {"attack_point", "center", "freeze_pos", "item_text"}) {
        EXPECT_TRUE(figure.Node(anchor)) << anchor;
    }
    // Only the player needs the bubble, the armor and the cloak; the other kinds need a health bar
    // instead.
    const bool player = figure.rig().kind == TheEnumManager::KIND_OF_CHARACTER::character;
    if (player) {
        engine::Transform* invincible = render->Find("invincible");
        ASSERT_TRUE(invincible);
        EXPECT_FALSE(invincible->gameObject().activeSelf()) << "the bubble shows only while the shield is raised";
        EXPECT_TRUE(render->Find("body/armor") && render->Find("body/cloak"));
    } else {
        engine::Transform* bar = root.Find("hp_bar/hp_fill");
        ASSERT_TRUE(bar);
        EXPECT_TRUE(bar->parent()->gameObject().GetComponent<engine::SpriteRenderer>());
    }
}

TEST_P(EveryRig, IsPosedByItsAnimationUntilItFalls) {
    CharacterRigInstance& figure = Figure(GetParam());
    runtime_.StepFrames(2);
    const auto bodies = figure.bodies();
    ASSERT_EQ(bodies.size(), figure.rig().parts.size());
    for (engine::Rigidbody2D* body : bodies) {
        EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic) << body->gameObject().name();
        EXPECT_EQ(body->gameObject().layer(), figure.rig().layer);
    }
    const auto joints = figure.joints();
    // The parts form a tree in which each part but the topmost hangs on one other, so ten parts
    // need nine joints.
    ASSERT_EQ(joints.size(), figure.rig().parts.size() - 1);
    for (engine::HingeJoint2D* joint : joints) {
        // The joints are built in advance but stay disabled and unconnected while the animation
        // poses the figure, which is why the physics world counts none.
        EXPECT_FALSE(joint->enabled());
        EXPECT_FALSE(joint->connected());
    }
    EXPECT_EQ(runtime_.Module<engine::PhysicsWorld>().jointCount(), 0);
    int heads = 0;
    for (const auto& zone : figure.zones()) {
        ASSERT_TRUE(zone.collider);
        EXPECT_TRUE(zone.collider->isTrigger()) << zone.object->name() << ": a posed figure lets weapons pass into it";
        // Counted over all zones, because exactly one of them may be the head; with two, a single
        // blow could pass for a headshot in the wrong place.
        heads += zone.isHead ? 1 : 0;
        if (zone.isPart) {
            EXPECT_EQ(zone.role, TheEnumManager::COLLIDER::is_body);
            EXPECT_EQ(zone.collider->attachedRigidbody(), zone.object->GetComponent<engine::Rigidbody2D>())
                << "a hit zone is the shape of its own part's body";
        }
    }
    EXPECT_EQ(heads, 1);
}

TEST_P(EveryRig, TheAnimatorMovesTheBuiltLimbs) {
    CharacterRigInstance& figure = Figure(GetParam());
    runtime_.StepFrames(1);
    engine::Animator* animator = figure.animator();
    ASSERT_TRUE(animator);
    engine::GameObject* head = figure.Node("head");
    // Taken after the first frame, so it is the angle under the running animation and a fair base
    // for both comparisons.
    const float rest = head->transform().localEulerAngles().z;
    // Every controller flinches on "hit", and the flinch turns the head.
    animator->SetTrigger("hit");
    // Four frames, about 0.07 s, must already turn the head by more than 3 degrees, and 40 more
    // must bring it back within 3 degrees.
    runtime_.StepFrames(4);
    EXPECT_GT(std::fabs(head->transform().localEulerAngles().z - rest), 3.0f);
    runtime_.StepFrames(40);
    EXPECT_NEAR(head->transform().localEulerAngles().z, rest, 3.0f) << "back to the rest pose the figure was built in";
}

// The hit zones must lie where the figure is drawn, also when the figure is mirrored or enlarged as a boss.
struct Placement {
    // Becomes part of the test name, so it may hold only letters, digits and underscores.
    const char* what;
    bool mirrored;
    float scale;
};

class ZonesOverTheArt : public RigFixture, public ::testing::WithParamInterface<std::tuple<std::string, Placement>> {};

TEST_P(ZonesOverTheArt, HeadAndBodyCollidersCoverTheirArt) {
    const auto& [name, placement] = GetParam();
    CharacterRigInstance& figure = Figure(name, {2.0f, -3.0f}, placement.mirrored, placement.scale);
    runtime_.StepFrames(1);
    for (const char* node : {"head", "body"}) {
        SCOPED_TRACE(node);
        engine::Collider2D* zone = nullptr;
        for (const auto& z : figure.zones()) {
            // Zones are matched by the object they sit on, so the head and the body are each
            // judged against the art of the same node.
            if (z.object.get() == figure.Node(node)) zone = z.collider.get();
        }
        ASSERT_TRUE(zone);
        ASSERT_TRUE(figure.Renderer(node));
        const Box art = ArtBounds(*figure.Renderer(node));
        const Box shape = SimulatedBounds(runtime_, *zone);
        // Must come before the checks below, which take the center of this box and divide by its
        // area.
        ASSERT_GT(shape.area(), 0.0f) << "the zone is not simulated";
        const std::string where = "art x " + std::to_string(art.min.x) + ".." + std::to_string(art.max.x) + " y " +
                                  std::to_string(art.min.y) + ".." + std::to_string(art.max.y) + ", zone x " +
                                  std::to_string(shape.min.x) + ".." + std::to_string(shape.max.x) + " y " +
                                  std::to_string(shape.min.y) + ".." + std::to_string(shape.max.y);
        EXPECT_TRUE(art.Contains(shape.center())) << where;
        // The zone lies on the art (a weapon that strikes it strikes something drawn) and covers a fair share of it
        // (hair, beards and robes reach beyond the zone).
        const float shared = SharedArea(art, shape);
        // The two limits differ on purpose. With a zone of area 1, art of area 2 and a shared area
        // of 0.9, the zone is 90% on the art and the art 45% covered, so both checks pass; a zone
        // half off the art fails the first.
        EXPECT_GT(shared / shape.area(), 0.85f) << where;
        EXPECT_GT(shared / art.area(), 0.4f) << where;
    }
    // The head zone is a circle the size of the head.
    const Box head = SimulatedBounds(runtime_, *figure.Node("head")->GetComponent<engine::Collider2D>());
    // The diameter grows with the figure: 0.55 at normal size and 0.825 for the boss at 1.5.
    EXPECT_NEAR(head.max.x - head.min.x, 0.55f * placement.scale, 0.02f);
}

TEST_F(RigFixture, SkinsAndSortingOffsetChangeOnlyWhatTheyName) {
    CharacterRigInstance& figure = Figure("enemy_soldier", {5, -3.66f}, true);
    engine::SpriteRenderer* head = figure.Renderer("head");
    engine::SpriteRenderer* hat = figure.Renderer("hat");
    ASSERT_TRUE(head && hat && head->sprite());
    // Saved before any skin is applied, so that the return to the rig's own look can be checked
    // later.
    const auto ownHead = head->sprite();
    const auto helmet = engine::Sprite::Find("hat_2");
    hat->sprite(helmet);  // the outfit's, not the skin's

    ASSERT_TRUE(figure.ApplySkin("boss"));
    EXPECT_EQ(head->sprite()->name(), figure.rig().skins.at("boss").at("head"));
    EXPECT_EQ(hat->sprite(), helmet);
    // An unknown skin is refused and the one in use stays, so a failed call leaves the figure as
    // it was.
    EXPECT_FALSE(figure.ApplySkin("ghost"));
    EXPECT_EQ(figure.skin(), "boss");
    ASSERT_TRUE(figure.ApplySkin(""));
    EXPECT_EQ(head->sprite(), ownHead);
    EXPECT_EQ(hat->sprite(), helmet);

    const int headOrder = head->sortingOrder();
    const int hatOrder = hat->sortingOrder();
    figure.sortingOffset(100);
    EXPECT_EQ(head->sortingOrder(), headOrder + 100);
    EXPECT_EQ(hat->sortingOrder(), hatOrder + 100);
    // The offset is counted from the rig's own order, not from the last offset: after 100, setting
    // 40 gives the original order plus 40, not plus 140.
    figure.sortingOffset(40);
    EXPECT_EQ(head->sortingOrder(), headOrder + 40);
}

TEST_F(RigFixture, BuildOptionsShowTheSkinAtOnce) {
    engine::GameObject& root = engine::GameObject::Create("boss");
    auto& figure = CharacterRigBuilder::Build(CharacterRigLibrary::Find("enemy_magic"), root,
                                              {.sortingOffset = 7, .skin = "boss"});
    // ApplySkin is not called here, so the skin and the offset must both have been applied inside
    // Build.
    EXPECT_EQ(figure.skin(), "boss");
    EXPECT_EQ(figure.Renderer("weapon")->sprite()->name(), "mage_staff_boss");
    EXPECT_EQ(figure.Renderer("body")->sortingOrder(), figure.rig().FindPart("body")->sprite->order + 7);
}

TEST_F(RigFixture, ARigWithoutItsControllerIsBuiltAndLogged) {
    // A copy is changed, so the rig that the library hands out to other tests keeps its
    // controller.
    auto rig = std::make_shared<CharacterRig>(*CharacterRigLibrary::Find("enemy_archer_1"));
    rig->controller = "no_such_controller";
    // The capture has to exist before Build, which is when the message is logged.
    engine::LogCapture log;
    engine::GameObject& root = engine::GameObject::Create("archer");
    auto& figure = CharacterRigBuilder::Build(rig, root);
    // The figure has no animator but is otherwise complete, so code that uses animator() must
    // allow for null.
    EXPECT_FALSE(figure.animator());
    EXPECT_TRUE(figure.Node("head"));
    EXPECT_TRUE(log.Contains("rig enemy_archer_1: no animator controller \"no_such_controller\""));
}

// Runs while the tests are being registered, before any fixture exists, so the library must be
// able to list its names without a runtime.
std::vector<std::string> RigNames() { return CharacterRigLibrary::Names(); }

// The rig name becomes the end of the test name, so rig names must be unique and free of
// characters such as hyphens or spaces.
std::string NameOf(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(Content, EveryRig, ::testing::ValuesIn(RigNames()), NameOf);

// Each rig is paired with each placement, so five rigs would give fifteen tests. The mirrored and
// enlarged rows catch zones that do not follow the transform of the figure.
INSTANTIATE_TEST_SUITE_P(Content, ZonesOverTheArt,
                         ::testing::Combine(::testing::ValuesIn(RigNames()),
                                            ::testing::Values(Placement{"facing_right", false, 1.0f},
                                                              Placement{"mirrored", true, 1.0f},
                                                              Placement{"mirrored_boss", true, 1.5f})),
                         [](const auto& info) { return std::get<0>(info.param) + "_" + std::get<1>(info.param).what; });

}  // namespace
}  // namespace game
