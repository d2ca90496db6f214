// Figures on a battlefield, for judging the rigs and the body art by eye (not a test).
//   battle_rig_preview lineup  [out.png]   every kind standing, dressed, at battle scale
//   battle_rig_preview closeup [out.png]   the same figures, larger
//   battle_rig_preview ragdoll [out.png]   figures killed a moment ago, falling apart
//   battle_rig_preview bosses  [out.png]   the boss looks at boss scale, and the player's raised shield
// Options after the file: x=, y=, h=<camera centre and half height> (closeup), frames=<steps after the fall> (ragdoll),
// shapes (draws the colliders over the art). Writes an offscreen screenshot.

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "battle/rig/CharacterRigBuilder.hpp"
#include "battle/rig/CharacterRigLibrary.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {

// Renders rig figures, dressed from content sprites, into one offscreen image. main opens the
// display, creates the runtime and hands over to Scenery, Camera and a mode's Lineup or Bosses,
// then steps frames and takes the screenshot. Figures go through Spawn, which finds the rig,
// builds it on a fresh root object and then swaps sprites by node name through Show. The order
// counts: Scenery has to register its sprites before it looks them up by name, and the screenshot
// shows whatever state the last stepped frame left.
constexpr const char* kScenery = R"({"sprites": {
  "preview_sky": {"shapes": [
    {"type": "polygon", "color": "#9CCBE8", "points": [[-13,-1],[13,-1],[13,7],[-13,7]]},
    {"type": "polygon", "color": "#C7E3F2", "points": [[-13,-4],[13,-4],[13,-1],[-13,-1]]}]},
  "preview_hills": {"shapes": [
    {"type": "ellipse", "center": [-7, -3.9], "radii": [7, 2.2], "color": "#8DB6A0"},
    {"type": "ellipse", "center": [6, -4.1], "radii": [8, 2.0], "color": "#7FAA92"}]},
  "preview_ground": {"shapes": [
    {"type": "polygon", "color": "#3F5E2A", "points": [[-13,-6.8],[13,-6.8],[13,-4.84],[-13,-4.84]]},
    {"type": "polygon", "color": "#6E9A3E", "points": [[-13,-5.02],[13,-5.02],[13,-4.84],[-13,-4.84]]},
    {"type": "polygon", "color": "#8A6A46", "points": [[-13,-6.8],[13,-6.8],[13,-5.3],[-13,-5.3]]}]}
}})";

// Sprite names for the nodes that Spawn dresses. An empty name leaves the node as the rig was
// built, so a caller names only the pieces it wants to change.
struct Outfit {
    const char* hat = "";
    const char* shield = "";
    const char* weapon = "";
    const char* armor = "";
    const char* cloak = "";
};

// Does nothing for an empty name or when the rig returns no renderer for the node, so one Outfit
// type serves rigs with different sets of nodes.
void Show(game::CharacterRigInstance& rig, const char* node, const char* sprite) {
    if (!*sprite) return;
    if (engine::SpriteRenderer* renderer = rig.Renderer(node)) renderer->sprite(engine::Sprite::Find(sprite));
}

// The root is placed, mirrored and scaled before the rig is built on it. `scale` applies to both
// axes, and only the sign of x tells the sides apart. An unknown rig name ends the program with
// status 1, so callers never get an invalid reference.
game::CharacterRigInstance& Spawn(const char* rigName, engine::Vector2 position, bool enemy, const Outfit& outfit,
                                  const char* skin = "", float scale = 1.0f, int sortingOffset = 0) {
    engine::GameObject& root = engine::GameObject::Create(rigName);
    root.transform().position({position.x, position.y, 0});
    // Enemies face the player: mirrored by a negative x scale, which the physics mirrors too (a half turn about y
    // would mirror the art only).
    root.transform().localScale({enemy ? -scale : scale, scale, scale});
    auto rig = game::CharacterRigLibrary::Find(rigName);
    if (!rig) {
        std::cerr << "no rig " << rigName << "\n";
        std::exit(1);
    }
    // The sorting offset moves the whole figure in the draw order. Callers space figures 40 apart,
    // so that each has its own range where neighbours overlap.
    game::CharacterRigInstance& instance =
        game::CharacterRigBuilder::Build(rig, root, {.sortingOffset = sortingOffset, .skin = skin});
    // Dressing comes after Build because the nodes are looked up in the finished instance.
    Show(instance, "hat", outfit.hat);
    Show(instance, "shield", outfit.shield);
    Show(instance, "weapon", outfit.weapon);
    Show(instance, "armor", outfit.armor);
    Show(instance, "cloak", outfit.cloak);
    return instance;
}

void Scenery() {
    // Parse errors are printed but do not stop the preview; the sprites that did parse are still
    // registered and drawn.
    const auto loaded = engine::SpriteLibrary::Parse(kScenery, "preview");
    for (const auto& error : loaded.errors) std::cerr << error << "\n";
    for (const auto& sprite : loaded.sprites) engine::SpriteLibrary::Global().Add(sprite);
    const char* names[] = {"preview_sky", "preview_hills", "preview_ground"};
    // Back to front: sky at -60, hills at -50, ground at -40, all below the offset 0 at which the
    // first figure starts.
    int order = -60;
    for (const char* name : names) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.AddComponent<engine::SpriteRenderer>(engine::Sprite::Find(name)).sortingOrder(order);
        order += 10;
    }
    // The ground the fallen land on.
    engine::GameObject& ground = engine::GameObject::Create("ground");
    // The box's top is -5.9 + 2.12 / 2 = -4.84, the upper edge of the painted grass, so bodies
    // come to rest on the visible ground. Change this together with the polygons of
    // preview_ground.
    ground.transform().position({0, -5.9f, 0});
    ground.AddComponent<engine::BoxCollider2D>().size({30, 2.12f});
}

// `halfHeight` is in world units. At 1600 by 900 a value of 6.75 shows 13.5 units by 24, which
// fits inside the backdrop's 26 unit width; the background colour appears only where a view leaves
// the backdrop.
void Camera(float halfHeight, engine::Vector2 center) {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.transform().position({center.x, center.y, -10});
    auto& component = camera.AddComponent<engine::Camera>();
    component.orthographicSize(halfHeight);
    component.backgroundColor({0.6f, 0.8f, 0.9f, 1});
}

constexpr engine::Vector2 kPlayerPos{-6.57f, -3.66f};

// The order is relied on by the ragdoll mode: the first two figures are on the player's side and
// all from index 2 on are enemies. A new player figure must go in front of the enemies, and that
// index must be raised with it.
std::vector<game::CharacterRigInstance*> Lineup() {
    std::vector<game::CharacterRigInstance*> figures;
    figures.push_back(&Spawn(
        "character_player", kPlayerPos, false,
        {.hat = "hat_5", .shield = "shield_3", .weapon = "weapon_6", .armor = "armor_3", .cloak = "armor_3_cloak"}));
    figures.push_back(&Spawn("character_player", {-3.6f, kPlayerPos.y}, false, {.weapon = "weapon_defaul"}, "", 1, 40));
    figures.push_back(&Spawn("enemy_soldier", {-0.6f, kPlayerPos.y}, true,
                             {.hat = "hat_2", .shield = "shield_6", .weapon = "soldier_weapon_3"}, "", 1, 80));
    figures.push_back(
        &Spawn("enemy_archer_1", {2.3f, kPlayerPos.y}, true, {.hat = "hat_1", .weapon = "weapon_2"}, "", 1, 120));
    figures.push_back(
        &Spawn("enemy_archer_2", {5.0f, kPlayerPos.y}, true, {.shield = "shield_2", .weapon = "weapon_4"}, "", 1, 160));
    figures.push_back(&Spawn("enemy_magic", {8.2f, kPlayerPos.y}, true, {.hat = "hat_8"}, "", 1, 200));
    return figures;
}

void Bosses() {
    // The best kit, with the shield raised.
    game::CharacterRigInstance& player = Spawn(
        "character_player", kPlayerPos, false,
        {.hat = "hat_8", .shield = "shield_8", .weapon = "weapon_14", .armor = "armor_6", .cloak = "armor_6_cloak"});
    // The raised shield is a node of its own in the player rig, switched on here, and not a sprite
    // chosen through the Outfit.
    player.Node("invincible")->SetActive(true);
    // The root is lifted by 0.62 to make up for the scale. With soles 1.24 below the root at scale
    // 1, they are 1.86 below it at 1.5, and 1.86 - 1.24 = 0.62 keeps them at the same height.
    Spawn("enemy_soldier", {-2.4f, kPlayerPos.y + 0.62f}, true,
          {.hat = "hat_4", .shield = "shield_7", .weapon = "soldier_weapon_7"}, "boss", 1.5f, 40);
    Spawn("enemy_archer_1", {1.9f, kPlayerPos.y + 0.62f}, true, {.hat = "hat_6", .weapon = "weapon_11"}, "boss", 1.5f,
          80);
    Spawn("enemy_magic", {5.9f, kPlayerPos.y + 0.62f}, true, {}, "boss", 1.5f, 120);
}

// The simulated shapes in translucent colours over the art: parts' triggers yellow, solid shapes green, the rest
// blue.
void DrawShapes(engine::Runtime& runtime) {
    // The callback runs when a frame is drawn, so it collects the shapes as they are at that
    // moment. It holds the runtime by reference, and main registers it before the camera exists,
    // hence the check for a main camera.
    runtime.Module<engine::Renderer>().AddOverlay(0, [&runtime](engine::RenderBackend& backend) {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return;
        const engine::Affine2D toPixels = camera->WorldToPixels();
        std::vector<engine::WorldShape2D> shapes;
        runtime.Module<engine::PhysicsWorld>().CollectShapes(shapes);
        for (const engine::WorldShape2D& shape : shapes) {
            std::vector<engine::Vector2> points;
            if (shape.circle) {
                // A circle is drawn as a polygon of 24 corners, 15 degrees apart. Each corner is
                // computed in world units and then converted, so the camera's scale applies to the
                // radius too.
                for (int i = 0; i < 24; ++i) {
                    const float a = 6.2831853f * static_cast<float>(i) / 24.0f;
                    points.push_back(
                        toPixels.Apply(shape.center + engine::Vector2{std::cos(a), std::sin(a)} * shape.radius));
                }
            } else {
                for (int i = 0; i < shape.pointCount; ++i) points.push_back(toPixels.Apply(shape.points[i]));
            }
            // The trigger test comes first, so a trigger on a dynamic body is yellow and not
            // green.
            const engine::Color color = shape.isTrigger ? engine::Color{1, 0.9f, 0.1f, 0.35f}
                                        : shape.bodyType == engine::RigidbodyType2D::Dynamic
                                            ? engine::Color{0.1f, 1, 0.3f, 0.35f}
                                            : engine::Color{0.2f, 0.4f, 1, 0.25f};
            backend.DrawConvexPolygon(points, color);
        }
    });
}

}  // namespace

// Returns 1 when the display does not open, the mode is unknown or the screenshot fails, and 0
// once the image is written.
int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "lineup";
    const std::string out = argc > 2 ? argv[2] : "rig_" + mode + ".png";
    float cameraX = -1.3f;
    float cameraY = -3.0f;
    float halfHeight = 2.6f;
    int fallFrames = 22;
    bool shapes = false;
    // Options are read from the third argument on, so the output name has to be given before them.
    // `rfind(prefix, 0) == 0` tests for a prefix; a repeated option keeps its last value, and
    // unknown ones are ignored.
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (option.rfind("x=", 0) == 0) cameraX = std::stof(option.substr(2));
        if (option.rfind("y=", 0) == 0) cameraY = std::stof(option.substr(2));
        if (option.rfind("h=", 0) == 0) halfHeight = std::stof(option.substr(2));
        if (option.rfind("frames=", 0) == 0) fallFrames = std::stoi(option.substr(7));
        if (option == "shapes") shapes = true;
    }
    if (!engine::Display::Open({.headless = false, .offscreen = true, .width = 1600, .height = 900})) return 1;
    engine::Runtime runtime;
    // Set before any figure is spawned. Otherwise the overlapping limbs of one figure would push
    // each other apart.
    engine::Physics2D::IgnoreLayerCollision(9, 9);
    engine::Physics2D::IgnoreLayerCollision(10, 10);
    Scenery();
    if (shapes) DrawShapes(runtime);

    if (mode == "lineup") {
        Camera(6.75f, {0, 0});
        Lineup();
        runtime.StepFrames(30);
    } else if (mode == "closeup") {
        Camera(halfHeight, {cameraX, cameraY});
        Lineup();
        runtime.StepFrames(30);
    } else if (mode == "bosses") {
        Camera(4.4f, {-0.3f, -1.4f});
        Bosses();
        runtime.StepFrames(30);
    } else if (mode == "ragdoll") {
        Camera(5.0f, {0.0f, -1.8f});
        auto figures = Lineup();
        runtime.StepFrames(20);
        for (std::size_t i = 0; i < figures.size(); ++i) {
            game::CharacterRigInstance* figure = figures[i];
            // The figure is dropped first, so that the impulse below acts on a head that is
            // already part of the ragdoll.
            figure->DropToRagdoll();
            // As a killed enemy does, the health bar goes.
            if (engine::GameObject* bar = figure->Node("hp_bar")) bar->SetActive(false);
            // The head is knocked away from the battle line, as a killed character's is.
            const bool enemy = i >= 2;
            auto* head = figure->Node("head")->GetComponent<engine::Rigidbody2D>();
            // Each figure gets a stronger push than the one before, so the falls differ: index 0
            // gets (-9, 9) and index 5 gets (19, 19).
            head->AddForce(engine::Vector2{enemy ? 1.0f : -1.0f, 1.0f} * (9.0f + 2.0f * static_cast<float>(i)),
                           engine::ForceMode2D::Impulse);
        }
        runtime.StepFrames(fallFrames);
    } else {
        std::cerr << "unknown mode " << mode << "\n";
        return 1;
    }
    if (!engine::Display::Screenshot(out)) return 1;
    std::cout << "wrote " << out << "\n";
    engine::Display::Close();
    return 0;
}
