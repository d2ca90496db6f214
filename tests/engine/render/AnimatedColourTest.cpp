/*
 * Plays a one-second alpha clip on a root object and reads the colour back from a sprite renderer
 * on its child, halfway through and after the end.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.hpp"
#include "engine/anim/AnimationLoader.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {

// Colour tracks reach a sprite renderer through ColorTarget: the bubble's pulse and a thrown weapon's fade
// depend on it.
TEST(AnimatedColour, AnAlphaTrackFadesASpriteRendererOnAChild) {
    engine::Runtime rt;
    auto& root = engine::GameObject::Create("root");
    auto& bubble = engine::GameObject::Create("bubble");
    bubble.transform().SetParent(&root.transform(), false);
    auto& renderer = bubble.AddComponent<engine::SpriteRenderer>();
    renderer.color({1.0f, 0.5f, 0.25f, 1.0f});

    const auto clip = engine::AnimationLoader::ParseClip(
        R"({"length": 1, "loop": false, "tracks": [
              {"path": "bubble", "property": "alpha", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]}]})",
        "test", "fade");
    ASSERT_TRUE(clip.ok()) << (clip.errors.empty() ? "" : clip.errors.front());
    auto& animation = root.AddComponent<engine::Animation>();
    animation.AddClip(clip.value);
    ASSERT_TRUE(animation.Play("fade"));

    // Thirty frames at 60 per second are 0.5 s, so the key line from 1 to 0 stands at 0.5; the
    // 0.05 of slack is three frames of fade.
    rt.StepFrames(30);
    EXPECT_NEAR(renderer.color().a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(renderer.color().g, 0.5f) << "an alpha track leaves the colour itself alone";
    // Now 70 frames, about 1.17 s: past the end, a clip that does not loop must hold its last key.
    rt.StepFrames(40);
    EXPECT_NEAR(renderer.color().a, 0.0f, 1e-4f);
}

}  // namespace
