/*
 * Creates the camera, the sky and the still world objects around the figure. Nearly everything
 * goes through Place, which sets a sprite at z = 0 and leaves depth to the sorting order, so what
 * covers what depends on SceneryOrder and not on the order of calls. Only the ground gets a
 * collider here.
 */
#include "tests/sandbox/Scenery.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "tests/sandbox/SandboxArt.hpp"
#include "tests/sandbox/SandboxLayers.hpp"
#include "tests/sandbox/SkyBackdrop.hpp"

namespace spearstand::sandbox {
namespace {

// Back to front. Sorting orders below zero are scenery; the figure, spears and effects draw above it.
enum SceneryOrder : int {
    kSky = -1000,
    kSun = -900,
    kClouds = -850,
    kFarHills = -800,
    kTrees = -750,
    kNearHills = -700,
    kGround = -600,
    kSign = -500,
    // One above the board, so the text is drawn on it and not behind it.
    kSignText = -499,
    kPedestal = -400,
};

engine::GameObject& Place(const char* name, const char* sprite, engine::Vector2 position, int order,
                          float scale = 1.0f) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().position({position.x, position.y, 0.0f});
    object.transform().localScale({scale, scale, 1.0f});
    object.AddComponent<engine::SpriteRenderer>(SpriteNamed(sprite)).sortingOrder(order);
    return object;
}

void BuildGround() {
    engine::GameObject& ground = Place("Ground", "sandbox_ground", {0.0f, 0.0f}, kGround);
    // Much wider than the view, so a ragdoll kicked off the edge still lands on something.
    auto& box = ground.AddComponent<engine::BoxCollider2D>();
    box.size({60.0f, 3.0f});
    // The centre lies half the box's height below kGroundTop, so the top edge lands exactly on it.
    // A new height needs a new offset of half that height. This also relies on the ground object
    // standing at y = 0 with scale 1.
    box.offset({0.0f, kGroundTop - 1.5f});
    box.friction(0.8f);
}

void BuildSignpost() {
    Place("Signpost", "sandbox_signpost", {-4.6f, kGroundTop}, kSign);
    engine::GameObject& label = engine::GameObject::Create("Sign Text");
    label.transform().position({-4.6f, kGroundTop + 1.6f, 0.0f});
    auto& text = label.AddComponent<engine::TextMesh>("Sandbox 沙盒");
    text.characterSize(0.42f);
    text.bold(true);
    text.color({0.27f, 0.15f, 0.07f, 1.0f});
    text.sortingOrder(kSignText);
}

}  // namespace

engine::Camera& BuildCamera() {
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.transform().position({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize(6.75f);
    camera.backgroundColor({0.55f, 0.76f, 0.93f, 1.0f});

    engine::GameObject& sky = engine::GameObject::Create("Sky");
    auto& backdrop = sky.AddComponent<SkyBackdrop>();
    // Keys run from the top of the view down. With the camera at y = 0 and a view 13.5 units high,
    // the key at 0.55 falls at 6.75 - 7.425 = -0.675 and the warm one at 0.85 falls at -4.725.
    backdrop.colors(engine::Gradient({{0.0f, {0.24f, 0.5f, 0.84f, 1.0f}},
                                      {0.55f, {0.58f, 0.79f, 0.95f, 1.0f}},
                                      {0.85f, {0.96f, 0.89f, 0.76f, 1.0f}},
                                      {1.0f, {0.98f, 0.84f, 0.66f, 1.0f}}}));
    backdrop.sortingOrder(kSky);
    return camera;
}

void BuildScenery() {
    Place("Sun", "sandbox_sun", {-1.5f, 3.2f}, kSun);
    Place("Cloud", "sandbox_cloud", {-7.5f, 2.2f}, kClouds, 1.1f);
    Place("Cloud", "sandbox_cloud", {1.8f, 1.2f}, kClouds, 0.8f);
    Place("Cloud", "sandbox_cloud", {8.5f, 2.4f}, kClouds, 0.7f);
    Place("Hill", "sandbox_hill_far", {-7.0f, -4.4f}, kFarHills);
    Place("Hill", "sandbox_hill_far", {5.5f, -4.6f}, kFarHills, 1.2f);
    Place("Tree", "sandbox_tree", {-1.6f, -3.05f}, kTrees, 0.9f);
    Place("Tree", "sandbox_tree", {9.8f, -2.6f}, kTrees, 0.75f);
    Place("Hill", "sandbox_hill_near", {-1.0f, -4.7f}, kNearHills);
    Place("Hill", "sandbox_hill_near", {11.0f, -4.8f}, kNearHills, 0.8f);
    // Order -699 puts this tree in front of the near hills but still behind the ground at -600,
    // unlike the other trees, which stand behind those hills.
    Place("Tree", "sandbox_tree", {3.0f, -4.2f}, kNearHills + 1, 1.1f);
    BuildGround();
    BuildSignpost();
}

// Shares kLaunchPoint with the throw itself, so moving that constant moves both. Its order, -400,
// is just behind the held spear's -390.
engine::GameObject& BuildPedestal() { return Place("Pedestal", "sandbox_pedestal", kLaunchPoint, kPedestal); }

}  // namespace spearstand::sandbox
