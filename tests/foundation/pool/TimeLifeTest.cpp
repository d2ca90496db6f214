/*
 * Checks the component that ends its object after a set life, either by deactivating or by
 * destroying it. Each test instantiates a small template, steps the runtime frame by frame and
 * looks at the object through a Ref, which also shows whether it was destroyed. The time scale at
 * creation matters as well as the scale while waiting: with bUnscaleTime set, the life is
 * multiplied by the scale found at creation, and the wait then runs down from there.
 */
#include "foundation/pool/TimeLife.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Runtime.hpp"
#include "foundation/TheEnumManager.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLife = 0.5f;  // 30 frames

// The builder captures by value because it runs at instantiation, after this function has returned
// and its parameters are gone.
engine::Prefab LifeTemplate(TimeLife::ACTIVE mode, bool unscale, float life = kLife) {
    return engine::Prefab("Effect", [=](engine::GameObject& root) {
        auto& timeLife = root.AddComponent<TimeLife>();
        timeLife.eActive = mode;
        timeLife.fTimelife = life;
        timeLife.bUnscaleTime = unscale;
    });
}

// Whether the effect is still there and active.
bool Alive(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

struct LifeCase {
    const char* name;
    float scaleAtCreation;
    bool bUnscaleTime;
    TimeLife::ACTIVE eActive;
    int framesStillAlive;  // at scale 1 after creation (scale restored to 1 at once unless noted)
    int framesToEnd;
};

std::ostream& operator<<(std::ostream& out, const LifeCase& c) { return out << c.name; }

class TimeLifeCases : public testing::TestWithParam<LifeCase> {};

TEST_P(TimeLifeCases, EndsItsObjectAfterTheWaitChosenAtCreation) {
    const LifeCase& c = GetParam();
    engine::Runtime rt;
    // Must be set before Instantiate, because the length of the wait is fixed at creation. With
    // bUnscaleTime and scale 0.5 the wait is 0.5 s * 0.5 = 0.25 s, or 15 frames, which the case
    // brackets with 13 and 16.
    rt.timeScale(c.scaleAtCreation);
    engine::Ref<engine::GameObject> effect = engine::Instantiate(LifeTemplate(c.eActive, c.bUnscaleTime));
    // Back to full speed before any frame is stepped, so the frame counts below are frames of
    // normal game time.
    rt.timeScale(1.0f);

    rt.StepFrames(c.framesStillAlive);
    EXPECT_TRUE(Alive(effect)) << "too early";
    // Steps only the remainder, for example 31 - 28 = 3 frames. The gap around the nominal 30
    // leaves room for rounding in the summed frame times and for the frame in which the count
    // starts.
    rt.StepFrames(c.framesToEnd - c.framesStillAlive);
    if (c.eActive == TimeLife::ACTIVE::ACTIVE) {
        ASSERT_TRUE(effect) << "deactivating keeps the object";
        EXPECT_FALSE(effect->activeSelf());
    } else {
        EXPECT_FALSE(effect) << "destroyed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    TimeLife, TimeLifeCases,
    testing::Values(LifeCase{"DeactivatesAfterItsLife", 1.0f, false, TimeLife::ACTIVE::ACTIVE, 28, 31},
                    LifeCase{"DestroysAfterItsLife", 1.0f, false, TimeLife::ACTIVE::DESTROY, 28, 31},
                    LifeCase{"UnscaledMadeAtScaleOneWaitsTheSame", 1.0f, true, TimeLife::ACTIVE::ACTIVE, 28, 31},
                    // The scaled wait of an object made while the game stood still is 0 s: it ends in the next frame.
                    LifeCase{"UnscaledMadeAtScaleZeroEndsNextFrame", 0.0f, true, TimeLife::ACTIVE::ACTIVE, 0, 1},
                    LifeCase{"UnscaledMadeAtScaleZeroDestroysNextFrame", 0.0f, true, TimeLife::ACTIVE::DESTROY, 0, 1},
                    LifeCase{"DefaultMadeAtScaleZeroWaitsItsLife", 0.0f, false, TimeLife::ACTIVE::ACTIVE, 28, 31},
                    LifeCase{"UnscaledMadeAtHalfScaleWaitsHalfItsLife", 0.5f, true, TimeLife::ACTIVE::ACTIVE, 13, 16}),
    [](const testing::TestParamInfo<LifeCase>& info) { return std::string(info.param.name); });

TEST(TimeLife, TheWaitCountsGameTimeSoAStoppedGameKeepsTheEffect) {
    engine::Runtime rt;
    engine::Ref<engine::GameObject> effect = engine::Instantiate(LifeTemplate(TimeLife::ACTIVE::ACTIVE, false));
    rt.timeScale(0.0f);
    // Two seconds of frames, four times the life, yet no game time passes and the wait does not
    // advance.
    rt.StepFrames(120);
    EXPECT_TRUE(Alive(effect));
    rt.timeScale(1.0f);
    rt.StepFrames(31);
    EXPECT_FALSE(Alive(effect));
}

TEST(TimeLife, UnscaledMadeAtScaleZeroEndsNextFrameEvenWhileTheGameStaysStopped) {
    engine::Runtime rt;
    rt.timeScale(0.0f);
    // The wait comes out as 0.5 s * 0 = 0 s, so it is over at the next frame even though the game
    // clock never moves.
    engine::Ref<engine::GameObject> effect = engine::Instantiate(LifeTemplate(TimeLife::ACTIVE::ACTIVE, true));
    EXPECT_TRUE(Alive(effect)) << "not in the frame it was made";
    rt.Step(kFrame);
    EXPECT_FALSE(Alive(effect));
}

TEST(TimeLife, EveryActivationStartsANewCount) {
    engine::Runtime rt;
    engine::Ref<engine::GameObject> effect = engine::Instantiate(LifeTemplate(TimeLife::ACTIVE::ACTIVE, false));
    rt.StepFrames(20);
    // Deactivating has to drop the running count. If it survived, it would end the effect 10
    // frames after the reactivation, well inside the next 20.
    effect->SetActive(false);  // handed back early
    effect->SetActive(true);   // and taken again
    rt.StepFrames(20);
    EXPECT_TRUE(Alive(effect)) << "the first count must not carry over";
    // 20 + 11 = 31 frames since the second activation, just past the life of 30.
    rt.StepFrames(11);
    EXPECT_FALSE(Alive(effect));
}

TEST(TimeLife, APooledEffectReturnsItselfToItsPool) {
    engine::Runtime rt;
    auto& manager = engine::GameObject::Create("PoolManager").AddComponent<TheObjectPoolingManager>();
    manager.CreateNewItemPool(TheEnumManager::POOL::effect_blood, LifeTemplate(TimeLife::ACTIVE::ACTIVE, false), 1);
    auto* pool = manager.GetObjectPooling(TheEnumManager::POOL::effect_blood);
    rt.StepFrames(60);  // lying in the pool does not use up its life

    engine::GameObject* blood = pool->GetObject();
    blood->SetActive(true);
    rt.StepFrames(10);
    // The only clone is active, so this call also makes a second one, which is why the count below
    // is 2.
    EXPECT_NE(pool->GetObject(), blood) << "in use";
    EXPECT_EQ(pool->iTotalObject, 2);
    // 10 + 21 = 31 frames since activation, so the effect has deactivated itself and, standing
    // first in the list, is found before the added clone.
    rt.StepFrames(21);
    EXPECT_FALSE(blood->activeSelf());
    EXPECT_EQ(pool->GetObject(), blood);
}

}  // namespace
}  // namespace game
