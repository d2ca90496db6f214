// Backgrounds with figures on them, for judging the art by eye (not a test).
//   battle_background_preview <number> [out.png] [seconds]
// Builds "Bgs/bg_<number>", the player at his battle spot, three enemies and a spear in flight, lets the clouds
// drift for `seconds` (default 1) and writes an offscreen screenshot (default bg_<number>.png).

#include <iostream>
#include <string>

#include "battle/background/BackgroundLibrary.hpp"
#include "battle/rig/CharacterRigBuilder.hpp"
#include "battle/rig/CharacterRigLibrary.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/system/Resources.hpp"

namespace {

// Builds one figure under a root named after its rig. An enemy's root has an x scale of -1, which
// mirrors the rig to face left, towards the player. An empty weapon or hat name leaves that slot
// as the builder made it.
void Figure(const char* rigName, engine::Vector2 position, bool enemy, const char* weapon, const char* hat,
            int sortingOffset) {
    engine::GameObject& root = engine::GameObject::Create(rigName);
    root.transform().position({position.x, position.y, 0});
    root.transform().localScale({enemy ? -1.0f : 1.0f, 1, 1});
    auto rig = game::CharacterRigLibrary::Find(rigName);
    // With an unknown rig name the figure is simply missing from the picture; its empty root stays
    // in the scene.
    if (!rig) return;
    auto& figure = game::CharacterRigBuilder::Build(rig, root, {.sortingOffset = sortingOffset});
    if (auto* renderer = figure.Renderer("weapon"); renderer && *weapon) renderer->sprite(engine::Sprite::Find(weapon));
    if (auto* renderer = figure.Renderer("hat"); renderer && *hat) renderer->sprite(engine::Sprite::Find(hat));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string number = argc > 1 ? argv[1] : "0";
    const std::string out = argc > 2 ? argv[2] : "bg_" + number + ".png";
    // std::stof throws on text that does not start with a number, so the third argument must be
    // numeric.
    const float seconds = argc > 3 ? std::stof(argv[3]) : 1.0f;
    if (!engine::Display::Open({.headless = false, .offscreen = true, .width = 1600, .height = 900})) return 1;
    engine::Runtime runtime;
    // Bodies that share layer 9, or share layer 10, pass through each other.
    engine::Physics2D::IgnoreLayerCollision(9, 9);
    engine::Physics2D::IgnoreLayerCollision(10, 10);
    // Must come before the Load below, which asks for the background by its path.
    game::BackgroundLibrary::RegisterResources();

    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    // Set back to z -10, while the figures and the spear stand at z 0.
    camera.transform().position({0, 0, -10});
    camera.AddComponent<engine::Camera>();

    auto background = engine::Resources::Load<engine::Prefab>("Bgs/bg_" + number);
    if (!background) {
        std::cerr << "no background " << number << "\n";
        return 1;
    }
    engine::Instantiate(*background);

    Figure("character_player", {-6.57f, -3.66f}, false, "weapon_defaul", "", 0);
    Figure("enemy_archer_1", {3.0f, -3.66f}, true, "weapon_2", "hat_1", 40);
    Figure("enemy_soldier", {6.2f, -3.66f}, true, "soldier_weapon_3", "hat_2", 80);
    Figure("enemy_magic", {9.3f, -3.66f}, true, "", "", 120);
    engine::GameObject& spear = engine::GameObject::Create("spear");
    spear.transform().position({-1.5f, 1.8f, 0});
    spear.transform().localEulerAngles({0, 0, -12});
    // The figures take sorting offsets 0, 40, 80 and 120, so 200 puts the spear above the highest
    // of them.
    spear.AddComponent<engine::SpriteRenderer>(engine::Sprite::Find("weapon_defaul")).sortingOrder(200);

    // Sixty frames make a second and the fraction is cut off: 1 gives 60 frames, 0.51 gives 30.
    // The screenshot comes after them, so it shows the clouds where the drift has taken them.
    runtime.StepFrames(static_cast<int>(seconds * 60.0f));
    if (!engine::Display::Screenshot(out)) return 1;
    std::cout << "wrote " << out << "\n";
    engine::Display::Close();
    return 0;
}
