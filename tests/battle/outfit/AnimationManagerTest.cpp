/*
 * Plays named animation entries and checks that the entry's bIsPlaying and the Animator's
 * parameters and states agree over time. ListFor makes the entries from a controller, and the
 * manager on the figure's root connects them to the Animator once a frame has started it. Play
 * then sets a bool or fires a trigger, and an entry that does not loop ends after its clip's
 * length. Time passes only through StepFrames, at 60 frames a second.
 */
#include <gtest/gtest.h>

#include "OutfitFixture.hpp"
#include "battle/outfit/AnimationManager.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"

namespace game::testing {
namespace {

using ANI_TYLE = AnimationManager::ANI_TYLE;

class AnimationManagerTest : public OutfitFixture {
  protected:
    /// The player's figure with the entries its controller names, started.
    AnimationManager& PlayerManager() {
        // LIST_ANIMATION is filled before the single frame is stepped, because that frame starts
        // the manager and the tests expect entries that are already bound to it.
        engine::GameObject& root = engine::GameObject::Create("player");
        CharacterRigInstance& rig = CharacterRigBuilder::Build(CharacterRigLibrary::Find("character_player"), root);
        animator_ = rig.animator();
        if (!animator_) std::abort();
        auto& manager = root.AddComponent<AnimationManager>();
        manager.LIST_ANIMATION = AnimationManager::ListFor(*animator_->controller());
        runtime_.StepFrames(1);
        return manager;
    }

    // Adding 0.5 rounds to the nearest frame. A plain cast could turn a product just under 21,
    // from 0.35 s, into 20 frames.
    void StepSeconds(float seconds) { runtime_.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Set by PlayerManager() and null before that; the figure owns the Animator.
    engine::Animator* animator_ = nullptr;
};

TEST_F(AnimationManagerTest, NamesTheControllersBoolsAndTriggersWithTheirClips) {
    AnimationManager& manager = PlayerManager();
    struct Expected {
        const char* name;
        ANI_TYLE type;
        bool loops;
    } expected[] = {{"throw", ANI_TYLE::_trigger, false},
                    {"hit", ANI_TYLE::_trigger, false},
                    {"invincible", ANI_TYLE::_bool, true}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        AnimationManager::UnitAni* entry = manager.GetAnimation(e.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->eAniTyle, e.type);
        ASSERT_TRUE(entry->aniClip);
        EXPECT_EQ(entry->aniClip->loop, e.loops);
        EXPECT_FLOAT_EQ(entry->fLength, entry->aniClip->lengthSeconds);
        EXPECT_EQ(entry->_AnimationManager, &manager);
    }
    // The speed float is the characters' own business.
    EXPECT_EQ(manager.GetAnimation("speed"), nullptr);
    // An unknown name gives null, the same answer as for the float parameter above.
    EXPECT_EQ(manager.GetAnimation("dance"), nullptr);
    EXPECT_EQ(manager.m_Animator, animator_);
}

TEST_F(AnimationManagerTest, ALoopingBoolStaysOnUntilStopped) {
    AnimationManager& manager = PlayerManager();
    AnimationManager::UnitAni* invincible = manager.GetAnimation("invincible");
    invincible->Play();
    StepSeconds(5.0f);
    EXPECT_TRUE(invincible->bIsPlaying);
    EXPECT_TRUE(animator_->GetBool("invincible"));
    EXPECT_TRUE(animator_->IsInState("invincible"));
    invincible->Stop();
    EXPECT_FALSE(invincible->bIsPlaying);
    EXPECT_FALSE(animator_->GetBool("invincible"));
    // The bool drops at once, but the Animator leaves the state only as frames run, so it gets six
    // of them.
    StepSeconds(0.1f);
    EXPECT_FALSE(animator_->IsInState("invincible"));
}

TEST_F(AnimationManagerTest, ATriggerFiresItsStateAndEndsAfterItsLength) {
    AnimationManager& manager = PlayerManager();
    AnimationManager::UnitAni* hit = manager.GetAnimation("hit");
    hit->Play();
    EXPECT_TRUE(hit->bIsPlaying);
    runtime_.StepFrames(1);
    EXPECT_TRUE(animator_->IsInState("hit"));
    // With the frame already stepped, this ends about 0.03 s before the clip's length is up; the
    // next 0.1 s goes past it.
    StepSeconds(hit->fLength - 0.05f);
    EXPECT_TRUE(hit->bIsPlaying);
    StepSeconds(0.1f);
    EXPECT_FALSE(hit->bIsPlaying);
}

TEST_F(AnimationManagerTest, ANonLoopingBoolIsClearedAfterItsLengthAndAReplayRestartsTheCount) {
    // A controller of one bool driving a short non-looping flash.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "flash";
    clip->lengthSeconds = 0.5f;
    clip->loop = false;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "flash";
    // The bool starts at 0, which is false. The layer gets no transitions, so this test looks at
    // the bool and the entry's flag and not at the state.
    controller->parameters.push_back({"flash", engine::AnimatorParameterType::Bool, 0.0f});
    engine::AnimatorLayer layer;
    layer.name = "base";
    engine::AnimatorState off;
    off.name = "off";
    engine::AnimatorState flashing;
    flashing.name = "flash";
    flashing.clip = clip;
    layer.states.push_back(off);
    layer.states.push_back(flashing);
    controller->layers.push_back(layer);

    engine::GameObject& root = engine::GameObject::Create("figure");
    engine::GameObject& render = engine::GameObject::Create("RENDER_ANI");
    // The Animator sits on a child and the manager on the root, so the manager has to find it
    // further down.
    render.transform().SetParent(&root.transform(), false);
    auto& animator = render.AddComponent<engine::Animator>(controller);
    auto& manager = root.AddComponent<AnimationManager>();
    manager.LIST_ANIMATION = AnimationManager::ListFor(*controller);
    runtime_.StepFrames(1);

    AnimationManager::UnitAni* flash = manager.GetAnimation("flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_FLOAT_EQ(flash->fLength, 0.5f);
    flash->Play();
    EXPECT_TRUE(animator.GetBool("flash"));
    StepSeconds(0.3f);
    flash->Play();  // again before the first one ends
    // Now 0.65 s have passed since the first Play, which alone would have ended at 0.5 s. The
    // replay at 0.3 s moved the end to 0.8 s.
    StepSeconds(0.35f);
    EXPECT_TRUE(animator.GetBool("flash"));
    EXPECT_TRUE(flash->bIsPlaying);
    // This reaches 0.9 s, past the new end, so both the bool and the flag are cleared.
    StepSeconds(0.25f);
    EXPECT_FALSE(animator.GetBool("flash"));
    EXPECT_FALSE(flash->bIsPlaying);
}

TEST_F(AnimationManagerTest, ActiveSwitchesTheAnimator) {
    AnimationManager& manager = PlayerManager();
    EXPECT_TRUE(animator_->enabled());
    manager.Active(false);
    EXPECT_FALSE(animator_->enabled());
    manager.Active(true);
    EXPECT_TRUE(animator_->enabled());
}

TEST_F(AnimationManagerTest, AStartingManagerEnablesADisabledAnimator) {
    engine::GameObject& root = engine::GameObject::Create("player");
    CharacterRigInstance& rig = CharacterRigBuilder::Build(CharacterRigLibrary::Find("character_player"), root);
    // Disabled before the manager's first frame, and the manager gets no entries, so enabling the
    // Animator does not depend on the list.
    rig.animator()->enabled(false);
    root.AddComponent<AnimationManager>();
    runtime_.StepFrames(1);
    EXPECT_TRUE(rig.animator()->enabled());
}

}  // namespace
}  // namespace game::testing
