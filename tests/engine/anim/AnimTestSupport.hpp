/*
 * Builds what the animation tests need without content files: a small tree of named objects, and
 * clips and controllers parsed from inline JSON by the real loader. Clips made with ArmClip or
 * Clip go into a ClipMap, and Controller hands that map to the loader, which asks it for each clip
 * by name. Track paths such as "body/arm" match the object names that Rig creates.
 */
#pragma once
// Shared by the animation tests: a colour component, a small rig and clips and controllers from inline JSON.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationLoader.hpp"
#include "engine/anim/ColorTarget.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

namespace animtest {

// One step at 60 frames a second.
inline constexpr float kFrame = 1.0f / 60.0f;

/// Stands in for a sprite renderer or UI image.
class TestColor : public engine::Behaviour, public engine::ColorTarget {
  public:
    engine::Color color() const override { return value; }
    void color(engine::Color c) override { value = c; }
    // Public, so a test can read or set the colour directly as well as through the interface.
    engine::Color value = engine::Color::white();
};

inline engine::GameObject& AddChild(engine::GameObject& parent, std::string name) {
    engine::GameObject& child = engine::GameObject::Create(std::move(name));
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

/// root ("RENDER_ANI") → body → arm, and root → leg.
struct Rig {
    // Plain pointers to objects created through GameObject::Create. Rig deletes nothing, and a
    // copy of it refers to the same objects.
    engine::GameObject* root = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* arm = nullptr;
    engine::GameObject* leg = nullptr;

    Rig() {
        root = &engine::GameObject::Create("RENDER_ANI");
        body = &AddChild(*root, "body");
        arm = &AddChild(*body, "arm");
        leg = &AddChild(*root, "leg");
    }
    // The angles are local, so turning the body does not change what armAngle gives.
    float armAngle() const { return arm->transform().localEulerAngles().z; }
    float bodyAngle() const { return body->transform().localEulerAngles().z; }
    float legAngle() const { return leg->transform().localEulerAngles().z; }
};

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

inline std::shared_ptr<const engine::AnimationClip> Clip(std::string_view json, std::string name = "clip") {
    auto result = engine::AnimationLoader::ParseClip(json, name + ".json", name);
    // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value. After
    // a failed parse the test goes on with whatever value the result holds.
    EXPECT_TRUE(result.ok()) << Joined(result.errors);
    return result.value;
}

using ClipMap = std::map<std::string, std::shared_ptr<const engine::AnimationClip>, std::less<>>;

inline engine::ClipResolver MapResolver(ClipMap clips) {
    // The function keeps its own map, so it outlives the caller's. An unknown name gives null and
    // adds no message here; the map's std::less<> lets it be searched by string_view without
    // making a string.
    return [clips = std::move(clips)](std::string_view name, std::vector<std::string>&) {
        const auto it = clips.find(name);
        return it == clips.end() ? nullptr : it->second;
    };
}

inline std::shared_ptr<const engine::AnimatorController> Controller(std::string_view json, ClipMap clips) {
    auto result =
        engine::AnimationLoader::ParseController(json, "test.controller.json", "test", MapResolver(std::move(clips)));
    EXPECT_TRUE(result.ok()) << Joined(result.errors);
    return result.value;
}

/// A clip that turns "body/arm" from `from` to `to` degrees over `length` seconds.
inline std::shared_ptr<const engine::AnimationClip> ArmClip(std::string name, float length, bool loop, float from,
                                                            float to) {
    // The length and the last key's time go through the same to_string, so both read for example
    // 0.300000 and the key can't fall after the clip's end. The flag is spelled out because
    // to_string would give 1 or 0, which the loader refuses.
    const std::string json = "{\"length\": " + std::to_string(length) + ", \"loop\": " + (loop ? "true" : "false") +
                             ", \"tracks\": [{\"path\": \"body/arm\", \"property\": \"rotation\", \"keys\": [" +
                             "{\"t\": 0, \"v\": " + std::to_string(from) + "}, {\"t\": " + std::to_string(length) +
                             ", \"v\": " + std::to_string(to) + "}]}]}";
    return Clip(json, std::move(name));
}

}  // namespace animtest
