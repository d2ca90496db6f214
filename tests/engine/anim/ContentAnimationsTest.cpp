// The game's own clips and controllers: they load, carry the names the game plays, and behave on a warrior rig.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "AnimTestSupport.hpp"
#include "engine/anim/AnimationLibrary.hpp"
#include "engine/anim/AnimationLoader.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace {

using animtest::Joined;
using animtest::kFrame;
using engine::AnimationLibrary;
using engine::AnimationLoader;
using engine::AnimatorParameterType;

// Asks the library where its files are instead of naming a path here, so the directory scans below
// follow whatever folder the library reports.
std::filesystem::path Folder() { return AnimationLibrary::folder(); }

// Lists the .json files directly inside dir. The iterator doesn't descend, so scanning the clip
// folder leaves out the "controllers" folder inside it, and controllers are never handed to
// LoadClip. The extension test is case-sensitive. A missing dir throws from the iterator, which
// fails the calling test instead of yielding an empty list.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(entry.path());
    }
    // The standard leaves directory order unspecified; sorting makes failures come out in the same
    // order on every machine.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ContentAnimations, EveryClipAndControllerLoads) {
    const auto clips = JsonFiles(Folder());
    const auto controllers = JsonFiles(Folder() / "controllers");
    // Both lists must hold something. Over an empty folder the loops below would run zero times
    // and the test would pass without checking a file.
    ASSERT_FALSE(clips.empty()) << Folder();
    ASSERT_FALSE(controllers.empty());
    for (const auto& file : clips) {
        const auto result = AnimationLoader::LoadClip(file);
        EXPECT_TRUE(result.ok()) << Joined(result.errors);
    }
    for (const auto& file : controllers) {
        // The resolver is rooted at the clip folder, one level above the controller file being
        // read.
        const auto result = AnimationLoader::LoadController(file, AnimationLoader::FolderResolver(Folder()));
        EXPECT_TRUE(result.ok()) << Joined(result.errors);
        // The value is read only after a successful load. EXPECT rather than ASSERT keeps the loop
        // going, so one run reports each broken file.
        if (result.ok()) {
            EXPECT_FALSE(result.value->rig.empty()) << file << " says nothing of the rig it assumes";
        }
    }
}

TEST(ContentAnimations, ControllersCarryTheParametersAndStatesTheGameUses) {
    struct Need {
        const char* controller;
        const char* name;
        AnimatorParameterType type;
    };
    const Need parameters[] = {
        {"player", "speed", AnimatorParameterType::Float},    {"player", "throw", AnimatorParameterType::Trigger},
        {"player", "hit", AnimatorParameterType::Trigger},    {"player", "invincible", AnimatorParameterType::Bool},
        {"archer", "attack", AnimatorParameterType::Trigger}, {"archer", "hit", AnimatorParameterType::Trigger},
        {"soldier", "speed", AnimatorParameterType::Float},   {"soldier", "attack", AnimatorParameterType::Trigger},
        {"soldier", "hit", AnimatorParameterType::Trigger},   {"mage", "attack", AnimatorParameterType::Trigger},
        {"mage", "hit", AnimatorParameterType::Trigger},
    };
    for (const Need& n : parameters) {
        const auto controller = AnimationLibrary::Controller(n.controller);
        ASSERT_TRUE(controller) << n.controller;
        // A negative index means the parameter isn't there. This has to be an ASSERT: the index is
        // then cast to size_t, and -1 would become a huge subscript into parameters.
        const int index = controller->FindParameter(n.name);
        ASSERT_GE(index, 0) << n.controller << " lacks " << n.name;
        EXPECT_EQ(controller->parameters[static_cast<std::size_t>(index)].type, n.type)
            << n.controller << "." << n.name;
        // A parameter's name doubles as the name of the state it leads to: "throw", "hit",
        // "attack" and "invincible" each need a state called the same. Only "speed" is exempt,
        // being a number that picks between states such as idle and walk. The std::string wrapper
        // makes this compare text; two const char* would compare addresses.
        EXPECT_TRUE(controller->FindState(n.name) || std::string(n.name) == "speed")
            << n.controller << " has no state \"" << n.name << "\" for its animation entry";
    }
    struct PlayedByName {
        const char* controller;
        const char* state;
    };
    // These two controllers are checked for states alone, with no parameter to go with them, so
    // renaming one of these states in the content breaks this test.
    for (const PlayedByName& p : {PlayedByName{"popup", "show"}, PlayedByName{"popup", "hide"},
                                  PlayedByName{"offer", "showOffer"}, PlayedByName{"offer", "closeOffer"}}) {
        const auto controller = AnimationLibrary::Controller(p.controller);
        ASSERT_TRUE(controller) << p.controller;
        EXPECT_TRUE(controller->FindState(p.state)) << p.controller << "." << p.state;
    }
}

TEST(ContentAnimations, ClipLengthsFitTheGameTimings) {
    struct Length {
        const char* clip;
        float seconds;
        bool loop;
    };
    // The throw releases 0.11 s in; the soldier's strike lands 0.5 s in; the archer and mage release 0.3 s in.
    const Length lengths[] = {
        {"throw", 0.35f, false},         {"popup_show", 0.25f, false}, {"popup_hide", 0.25f, false},
        {"invincible", 0.5f, true},      {"walk", 0.6f, true},         {"idle", 1.6f, true},
        {"attack_soldier", 0.7f, false}, {"hit", 0.3f, false}};
    for (const Length& l : lengths) {
        const auto clip = AnimationLibrary::Clip(l.clip);
        ASSERT_TRUE(clip) << l.clip;
        EXPECT_FLOAT_EQ(clip->lengthSeconds, l.seconds) << l.clip;
        EXPECT_EQ(clip->loop, l.loop) << l.clip;
    }
    // Gives the time of the first event with that name in the clip, or -1 when there is none. No
    // expected time is negative, so a missing event fails the comparison below instead of passing
    // unnoticed.
    const auto eventTime = [](const char* clip, const char* name) {
        for (const auto& e : AnimationLibrary::Clip(clip)->events) {
            if (e.name == name) return e.timeSeconds;
        }
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(eventTime("throw", "release"), 0.11f);
    EXPECT_FLOAT_EQ(eventTime("attack_soldier", "strike"), 0.5f);
    EXPECT_FLOAT_EQ(eventTime("attack_archer", "release"), 0.3f);
    EXPECT_FLOAT_EQ(eventTime("attack_mage", "release"), 0.3f);
}

TEST(ContentAnimations, LibraryLogsABrokenNameOnceAndReadsAsEmpty) {
    // Capturing starts before the first lookup, since the test counts lines. Two are expected from
    // three lookups: one for "no_such_clip", whose second request stays quiet, and one for the
    // controller name that points outside its folder.
    engine::LogCapture log;
    EXPECT_FALSE(AnimationLibrary::Clip("no_such_clip"));
    EXPECT_FALSE(AnimationLibrary::Clip("no_such_clip"));
    EXPECT_FALSE(AnimationLibrary::Controller("../player"));
    EXPECT_EQ(log.lines().size(), 2u) << Joined(log.lines());
    // This compares the pointers, not the contents: both lookups must give the very same clip
    // object.
    EXPECT_EQ(AnimationLibrary::Clip("throw"), AnimationLibrary::Clip("throw")) << "loaded once, then shared";
}

// The warrior rig the controllers describe, with colour targets on the drawn weapon and the shield bubble.
struct Warrior {
    // Plain pointers to objects made through GameObject::Create; the struct has no destructor and
    // frees none of them. Both tests that use it declare a Runtime first.
    engine::GameObject* root;
    engine::GameObject* body;
    engine::GameObject* armFront;
    animtest::TestColor* weapon;
    animtest::TestColor* bubble;

    Warrior() {
        root = &engine::GameObject::Create("RENDER_ANI");
        body = &animtest::AddChild(*root, "body");
        animtest::AddChild(*body, "head");
        animtest::AddChild(*body, "arm_back");
        armFront = &animtest::AddChild(*body, "arm_front");
        engine::GameObject& forearm = animtest::AddChild(*armFront, "forearm_front");
        weapon = &animtest::AddChild(forearm, "weapon").AddComponent<animtest::TestColor>();
        // The legs and the bubble hang from the root beside the body, so turning the body to aim
        // doesn't carry them along.
        animtest::AddChild(*root, "leg_back");
        animtest::AddChild(*root, "leg_front");
        bubble = &animtest::AddChild(*root, "invincible").AddComponent<animtest::TestColor>();
    }
};

TEST(ContentAnimations, PlayerThrowsWalksAndPulsesItsShieldOnTopOfEither) {
    engine::Runtime rt;
    Warrior warrior;
    warrior.body->transform().localEulerAngles({0, 0, 25});  // the aim, set by the game
    // Capturing begins before the animator is added, so anything logged while the controller is
    // attached to this rig also fails the check at the end.
    engine::LogCapture log;
    auto& animator = warrior.root->AddComponent<engine::Animator>(AnimationLibrary::Controller("player"));
    rt.StepFrames(10);
    EXPECT_TRUE(animator.IsInState("idle"));

    animator.SetFloat("speed", 1.0f);
    rt.StepFrames(2);
    EXPECT_TRUE(animator.IsInState("walk"));
    animator.SetFloat("speed", 0.0f);
    rt.StepFrames(2);
    EXPECT_TRUE(animator.IsInState("idle"));

    animator.SetBool("invincible", true);
    rt.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("invincible"));
    animator.SetTrigger("throw");
    rt.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("throw"));
    // With the frame stepped just above, nine frames have passed since the trigger: 9/60 = 0.15 s,
    // beyond the release at 0.11 s and well short of the clip's end at 0.35 s.
    rt.StepFrames(8);  // 0.15 s: after the release
    EXPECT_FLOAT_EQ(warrior.weapon->value.a, 0.0f) << "the thrown weapon has left the hand";
    EXPECT_LT(warrior.bubble->value.a, 0.99f) << "the bubble keeps pulsing during the throw";
    // Now 29 frames, about 0.48 s, since the trigger. The 0.35 s throw is over, so the state is
    // idle again and the weapon's alpha is back at 1.
    rt.StepFrames(20);
    EXPECT_TRUE(animator.IsInState("idle"));
    EXPECT_FLOAT_EQ(warrior.weapon->value.a, 1.0f);

    animator.SetBool("invincible", false);
    rt.Step(kFrame);
    EXPECT_FALSE(animator.IsInState("invincible"));
    // The state is left within one frame, but the bubble's alpha is only checked after another
    // half second.
    rt.StepFrames(30);
    EXPECT_FLOAT_EQ(warrior.bubble->value.a, 1.0f) << "the rest value again";
    // The 25 degrees were set before the animator existed. Finding them unchanged after idle,
    // walk, throw and invincible shows the animation didn't overwrite the aim.
    EXPECT_FLOAT_EQ(warrior.body->transform().localEulerAngles().z, 25.0f) << "no player clip turns the body";
    EXPECT_TRUE(log.lines().empty()) << Joined(log.lines());
}

TEST(ContentAnimations, EnemyAttackAndHitReturnToIdle) {
    for (const char* name : {"archer", "soldier", "mage"}) {
        // Each controller gets its own runtime and rig, so nothing carries over from one enemy to
        // the next. The two triggers share one animator, so "hit" starts from the idle state that
        // "attack" returned to.
        engine::Runtime rt;
        Warrior warrior;
        auto& animator = warrior.root->AddComponent<engine::Animator>(AnimationLibrary::Controller(name));
        for (const char* trigger : {"attack", "hit"}) {
            animator.SetTrigger(trigger);
            rt.Step(kFrame);
            EXPECT_TRUE(animator.IsInState(trigger)) << name;
            // 60 frames are one second, longer than the soldier's 0.7 s attack and the 0.3 s hit.
            rt.StepFrames(60);
            EXPECT_TRUE(animator.IsInState("idle")) << name << " after " << trigger;
        }
    }
}

}  // namespace
