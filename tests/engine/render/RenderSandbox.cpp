// A battle-like scene for judging the renderer by eye: vector sprites at several sizes and angles, a spear with
// its trail, blood, smoke, ice and an explosion, the aiming dots, world labels and screen text in both scripts.
//   engine_render_sandbox [out.png]            offscreen, writes a screenshot
//   engine_render_sandbox --window             opens a window (F11 full screen, close to quit)

#include <cstring>
#include <iostream>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace {

// Each key is the name that Place looks up later, so a sprite renamed here must be renamed in main
// too. Shapes are laid out around the object's position in world units: the warrior's leg capsules
// end at y 0.1 − 0.11, so it stands on its origin, and the spear lies along +x with its tip at
// 1.1, so its z rotation is also the direction it points.
constexpr const char* kSprites = R"({"sprites": {
  "ground": {"shapes": [
    {"type": "polygon", "color": "#5B8C3A", "points": [[-13,-6.8],[13,-6.8],[13,-4.6],[-13,-4.2]]},
    {"type": "ellipse", "center": [6, -4.4], "radii": [5, 0.9], "color": "#4E7A31"}]},
  "hill": {"shapes": [{"type": "ellipse", "center": [0, 0], "radii": [6, 2.5], "color": "#8FB6C9"}]},
  "sun": {"shapes": [{"type": "circle", "center": [0, 0], "radius": 0.9, "color": "#FFE9A0"},
                     {"type": "circle", "center": [0, 0], "radius": 1.2, "color": "#FFE9A040"}]},
  "warrior": {"pivot": [0, 0], "shapes": [
    {"type": "capsule", "from": [-0.15, 0.1], "to": [-0.2, 0.9], "radius": 0.11, "color": "#3B3B45"},
    {"type": "capsule", "from": [0.15, 0.1], "to": [0.2, 0.9], "radius": 0.11, "color": "#34343D"},
    {"type": "roundrect", "min": [-0.33, 0.85], "max": [0.33, 1.75], "radius": 0.12, "color": "#B03A2E"},
    {"type": "polygon", "color": "#8A8F98", "points": [[-0.3,1.2],[0.3,1.2],[0.25,1.7],[-0.25,1.7]]},
    {"type": "capsule", "from": [0.25, 1.6], "to": [0.7, 1.25], "radius": 0.08, "color": "#E0B08A"},
    {"type": "circle", "center": [0, 2.05], "radius": 0.27, "color": "#E0B08A"},
    {"type": "ellipse", "center": [0, 2.22], "radii": [0.3, 0.14], "rotation": -8, "color": "#6B7079"},
    {"type": "circle", "center": [0.1, 2.08], "radius": 0.035, "color": "#222222"},
    {"type": "line", "points": [[0.02,1.95],[0.12,1.93],[0.2,1.96]], "width": 0.025, "color": "#7A3B2E"}]},
  "shield": {"shapes": [
    {"type": "ellipse", "center": [0, 0], "radii": [0.28, 0.45], "color": "#7A5230"},
    {"type": "ellipse", "center": [0, 0], "radii": [0.2, 0.36], "color": "#9C6B3E"},
    {"type": "circle", "center": [0, 0], "radius": 0.07, "color": "#D4AF37"},
    {"type": "line", "points": [[0,-0.36],[0,0.36]], "width": 0.03, "color": "#5A3A20"}]},
  "spear": {"shapes": [
    {"type": "capsule", "from": [-1.1, 0], "to": [0.85, 0], "radius": 0.035, "color": "#8B5A2B"},
    {"type": "polygon", "color": "#C9CED6", "points": [[0.8,-0.08],[1.1,0],[0.8,0.08]]},
    {"type": "roundrect", "min": [-1.15,-0.05], "max": [-0.95,0.05], "radius": 0.02, "color": "#D4AF37"}]},
  "dot": {"shapes": [{"type": "circle", "center": [0, 0], "radius": 0.07, "color": "#FFFFFFD0"}]},
  "ice": {"shapes": [{"type": "polygon", "color": "#BFEBFFA0", "points": [[-0.6,0],[0.6,0],[0.5,2.5],[-0.5,2.5]]},
                     {"type": "line", "points": [[-0.3,0.4],[-0.1,1.6],[0.2,2.1]], "width": 0.04, "color": "#FFFFFFC0"}]}
}})";

// The one name serves as object name and as library key, so the sprite has to be in the global
// library before this runs. The reference is returned because some callers go on to change the
// object: the enemies are turned and the spear is flown.
engine::GameObject& Place(const char* sprite, engine::Vector3 position, float rotation = 0, float scale = 1,
                          int order = 0) {
    engine::GameObject& go = engine::GameObject::Create(sprite);
    go.transform().position(position);
    go.transform().localEulerAngles({0, 0, rotation});
    go.transform().localScale({scale, scale, 1});
    go.AddComponent<engine::SpriteRenderer>(engine::Sprite::Find(sprite)).sortingOrder(order);
    return go;
}

// The settings are taken by value, so looping can be forced here without changing the caller's
// preset. A burst that ended would be gone before the screenshot or soon after the window opens.
// Order 20 lies between the thrown spear at 3 and the aiming dots at 30.
void Effect(engine::ParticleSettings settings, engine::Vector3 position, engine::Vector3 euler = {}) {
    engine::GameObject& go = engine::GameObject::Create("effect");
    go.transform().position(position);
    go.transform().localEulerAngles(euler);
    settings.looping = true;
    go.AddComponent<engine::ParticleEmitter>(settings).sortingOrder(20);
}

}  // namespace

int main(int argc, char** argv) {
    // The switch is recognised only as the first argument; any other first argument is taken as
    // the output path.
    const bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
    const std::string out = argc > 1 && !window ? argv[1] : "render_scene.png";
    // The display is opened before the runtime and before any object exists, and a failure ends
    // the program with nothing to undo. The two modes differ only in the offscreen flag, so both
    // show the same 1280 by 720 scene.
    if (!engine::Display::Open({.headless = false,
                                .offscreen = !window,
                                .width = 1280,
                                .height = 720,
                                .title = "Spearstand render sandbox"})) {
        return 1;
    }
    engine::Runtime runtime;
    const auto loaded = engine::SpriteLibrary::Parse(kSprites, "sandbox");
    // Errors are printed but do not stop the run: the sprites that did parse are still added, so
    // one bad shape costs one sprite and not the whole scene.
    for (const auto& e : loaded.errors) std::cerr << e << "\n";
    for (const auto& s : loaded.sprites) engine::SpriteLibrary::Global().Add(s);

    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    // The scene's depths run from −2 to 5, so a camera at −10 has all of it in front.
    cameraObject.transform().position({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().backgroundColor({0.62f, 0.80f, 0.92f, 1});

    // The backdrop is layered twice in the same sense: orders −30, −20 and −10 go with depths 5, 4
    // and 3, so sun, hills and ground keep their stacking whichever of the two decides.
    Place("sun", {8.5f, 4.6f, 5}, 0, 1, -30);
    Place("hill", {-5, -3.5f, 4}, 0, 1, -20);
    Place("hill", {7, -3.8f, 4}, 0, 0.8f, -20);
    Place("ground", {0, 0, 3}, 0, 1, -10);
    Place("warrior", {-6.57f, -4.6f, 0}, 0, 1.05f);
    Place("shield", {-6.0f, -3.1f, -0.1f}, 0, 1, 1);
    // Gives enemies at x 4.0, 6.6 and 9.2 with scales 0.9, 1.0 and 1.1. The effects, the ice and
    // the damage label below repeat these x values, so they have to move together.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& enemy = Place("warrior", {4.0f + 2.6f * i, -4.6f, 0}, 0, 0.9f + 0.1f * i);
        // Half a turn about y mirrors the art while the scale stays positive, so this also shows
        // sprites seen from behind.
        enemy.transform().localEulerAngles({0, 180, 0});  // facing left
    }
    Place("ice", {9.2f, -4.7f, -0.5f}, 0, 1, 5);
    Place("spear", {0.0f, 2.0f, 0}, 90, 0.6f, 2);  // small and upright: fine detail at a few pixels

    // The aiming preview.
    for (int i = 0; i < 5; ++i) {
        // The 0.1 keeps the first dot just off the starting point; the five times are 0.012,
        // 0.132, 0.252, 0.372 and 0.492.
        const float t = (i + 0.1f) * 0.12f;
        // A throw at speed 14 along the unit direction (0.8, 0.6), with the pull of 29.4 cut to a
        // fifth for a flatter arc. The last dot, at t 0.492, lands near (−0.09, 0.82).
        Place("dot", {-5.6f + 14.0f * t * 0.8f, -2.6f + 14.0f * t * 0.6f - 0.5f * 29.4f * t * t * 0.2f, -1}, 0, 1, 30);
    }

    // A spear in flight with its trail.
    engine::GameObject& spear = Place("spear", {-4.0f, -1.0f, 0}, 18, 1, 3);
    engine::GameObject& tail = engine::GameObject::Create("trail");
    tail.transform().SetParent(&spear.transform(), false);
    // Set after parenting, so the offset is in the spear's own frame: 0.9 behind its middle, near
    // the butt, and it swings round as the spear turns.
    tail.transform().localPosition({-0.9f, 0, 0});
    auto& trail = tail.AddComponent<engine::TrailRenderer>();
    // Equal to the 24 warm-up frames at 1/60 s, so the screenshot shows the trail at its full
    // length.
    trail.time(0.4f);
    trail.startWidth(0.12f);
    trail.endWidth(0.0f);
    trail.colorGradient({engine::Color{1, 1, 1, 0.8f}, engine::Color{1, 1, 1, 0}});
    trail.sortingOrder(2);

    // Blood, smoke and shards sit on the first, third and second enemy; the explosion has open sky
    // to itself.
    Effect(engine::ParticleSettings::Blood(), {4.0f, -2.6f, 0}, {-33, -90, 0});
    Effect(engine::ParticleSettings::Smoke(), {9.2f, -3.5f, 0});
    Effect(engine::ParticleSettings::IceShards(), {6.6f, -2.0f, 0});
    Effect(engine::ParticleSettings::Explosion(), {1.5f, 3.0f, 0});

    engine::GameObject& label = engine::GameObject::Create("damage");
    label.transform().position({6.6f, -1.2f, -2});
    auto& damage = label.AddComponent<engine::TextMesh>("-25");
    damage.characterSize(0.6f);
    damage.color({1, 0.2f, 0.1f, 1});
    damage.bold(true);
    damage.sortingOrder(40);
    engine::GameObject& tilted = engine::GameObject::Create("tilted");
    tilted.transform().position({-1.0f, 4.6f, -2});
    tilted.transform().localEulerAngles({0, 0, 12});
    tilted.AddComponent<engine::TextMesh>("耐久 3/5 Durability").characterSize(0.45f);

    // The callback captures nothing and asks for the content rectangle itself, so the panels
    // follow a change of window size. Pixel y grows upwards: a box at yMax − 90 that is 70 high
    // leaves a gap of 20 below the top edge.
    runtime.Module<engine::Renderer>().AddOverlay(0, [](engine::RenderBackend& backend) {
        const engine::RectPixels content = engine::Renderer::contentRect();
        backend.DrawRoundedRect({content.x + 20, content.yMax() - 90, 330, 70}, 18, {0, 0, 0, 0.45f});
        engine::TextStyle style;
        style.sizePixels = 34;
        style.bold = true;
        style.verticalAlign = engine::TextVerticalAlign::Middle;
        style.align = engine::TextAlign::Center;
        backend.DrawText("关卡 5   SCORE 1200", style, {content.x + 20, content.yMax() - 90, 330, 70});
        engine::TextStyle small;
        small.sizePixels = 20;
        // The sentence is much longer than the 300 pixel box, and its Chinese half has no spaces,
        // so line breaking is tried for both scripts.
        small.wrap = true;
        backend.DrawRoundedRect({content.xMax() - 340, content.yMax() - 150, 320, 130}, 12, {1, 1, 1, 0.85f});
        small.color = {0.15f, 0.15f, 0.2f, 1};
        backend.DrawText("金币不足，请观看视频获得更多金币。Not enough coins: watch a video to get more.", small,
                         {content.xMax() - 330, content.yMax() - 145, 300, 120});
    });

    // Fly the spear for a while so the trail and effects are in mid-life.
    for (int frame = 0; frame < 24; ++frame) {
        const float t = frame / 60.0f;
        // Moved before the step, so the trail and the picture of that frame see the new place. The
        // start velocity (9, 5) points about 29 degrees up, which is the first angle; at the last
        // frame, t 23/60, the spear is near (−0.55, −1.24) and turned to −17 degrees.
        spear.transform().position({-4.0f + 9.0f * t, -1.0f + 5.0f * t - 0.5f * 29.4f * t * t, 0});
        spear.transform().localEulerAngles({0, 0, 29.0f - 60.0f * t * 2});
        runtime.Step(1.0f / 60.0f);
    }
    // In a window the spear stays where the loop left it while the looping effects go on.
    // Offscreen, a failed screenshot becomes exit code 1, so a script can tell.
    if (window) {
        while (engine::Display::PumpEvents()) runtime.Step(1.0f / 60.0f);
    } else if (!engine::Display::Screenshot(out)) {
        return 1;
    } else {
        std::cout << "wrote " << out << "\n";
    }
    engine::Display::Close();
    return 0;
}
