#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/Tutorial.hpp"
#include "frontend/TutorialDemo.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/windows/PopupWindows.hpp"

namespace game {

namespace {

using Colors = WindowKit::Colors;
using engine::Vector2;

constexpr Vector2 kBoard{1400.0f, 900.0f};
constexpr Vector2 kPicture{940.0f, 420.0f};
constexpr int kDots = 9;

engine::RectTransform& RectOf(engine::GameObject& object) { return *object.GetComponent<engine::RectTransform>(); }

// The little battlefield the demo plays on, clipped to its frame.
void BuildPicture(engine::GameObject& board, TutorialDemo& demo) {
    WindowKit::Box(board, "frame", {0.0f, 116.0f}, kPicture + Vector2{16.0f, 16.0f}, {0.36f, 0.22f, 0.10f, 1.0f},
                   26.0f);
    engine::Image& sky = WindowKit::Box(board, "picture", {0.0f, 116.0f}, kPicture, {0.74f, 0.88f, 0.96f, 1.0f}, 20.0f);
    engine::GameObject& picture = sky.gameObject();
    picture.AddComponent<engine::RectMask>();
    WindowKit::Box(picture, "hills", {160.0f, -150.0f}, {760.0f, 150.0f}, {0.62f, 0.80f, 0.58f, 1.0f}, 75.0f);
    WindowKit::Box(picture, "ground", {0.0f, -178.0f}, {kPicture.x, 64.0f}, {0.42f, 0.62f, 0.27f, 1.0f}, 0.0f);

    WindowKit::Picture(picture, "warrior", "tutorial_player", {-340.0f, -58.0f}, {150.0f, 200.0f});
    demo.enemy = &WindowKit::Picture(picture, "enemy", "tutorial_enemy", {340.0f, -58.0f}, {150.0f, 200.0f});
    for (int i = 0; i < kDots; ++i) {
        auto& dot =
            WindowKit::Element(picture, "dot" + std::to_string(i), {}, {22.0f, 22.0f}).AddComponent<engine::Image>();
        dot.sprite(WindowKit::CircleSprite(11.0f, engine::Color::white()));
        dot.raycastTarget(false);
        demo.dots.push_back(&RectOf(dot.gameObject()));
    }
    demo.spear = &RectOf(WindowKit::Picture(picture, "spear", "weapon_defaul_fly", {}, {170.0f, 40.0f}).gameObject());
    demo.trail =
        &RectOf(WindowKit::Box(picture, "trail", {}, {10.0f, 18.0f}, {1.0f, 1.0f, 1.0f, 0.55f}, 9.0f).gameObject());
    demo.touch = &RectOf(WindowKit::Picture(picture, "touch", "icon_touch", {}, {120.0f, 120.0f}).gameObject());
}

}  // namespace

engine::GameObject& PopupWindows::BuildTutorial(engine::GameObject& canvas) {
    const WindowKit::Window window = WindowKit::MakeWindow(canvas, "Tutorial", kBoard);
    engine::GameObject& board = *window.board;
    WindowKit::BindKey(WindowKit::AddRibbon(window), "tutorial");

    BuildPicture(board, board.AddComponent<TutorialDemo>());
    WindowKit::LabelStyle body;
    body.size = 42.0f;
    body.bold = true;
    WindowKit::BindKey(WindowKit::Label(board, "explain", {0.0f, -186.0f}, {1220.0f, 130.0f}, body), "explain2");

    auto& tutorial = window.panel->AddComponent<Tutorial>();
    const Vector2 size{340.0f, 120.0f};
    tutorial.buClose = &WindowKit::MakeButton(board, "buClose", {0.0f, -338.0f}, size, Colors::confirm);
    WindowKit::BindKey(WindowKit::AddButtonLabel(*tutorial.buClose, 54.0f, {30.0f, 0.0f}, 0.6f), "ok");
    WindowKit::AddIcon(tutorial.buClose->gameObject(), "icon_check", {-size.x * 0.5f + 70.0f, 4.0f}, 70.0f);
    return *window.panel;
}

}  // namespace game
