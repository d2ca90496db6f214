#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteShapes.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/Tutorial.hpp"
#include "frontend/TutorialDemo.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/windows/PopupWindows.hpp"
#include "frontend/windows/TutorialArt.hpp"

namespace game {

namespace {

using Colors = WindowKit::Colors;
using engine::Vector2;

constexpr Vector2 kBoard{1400.0f, 900.0f};
constexpr Vector2 kPicture{1100.0f, 430.0f};
constexpr float kPictureY = 118.0f;
// Canvas units per figure unit: a warrior stands about 240 tall, big enough to read on a phone.
constexpr float kFigureScale = 95.0f;
constexpr float kGroundY = -kPicture.y * 0.5f + 0.2f * kPicture.y;
constexpr Vector2 kWarriorFeet{-410.0f, kGroundY};
constexpr Vector2 kPlatformTop{385.0f, -70.0f};
constexpr float kDotSize = 30.0f;
constexpr Vector2 kSpearSize{240.0f, 44.0f};
constexpr int kDots = 9;

engine::RectTransform& RectOf(engine::GameObject& object) { return *object.GetComponent<engine::RectTransform>(); }

engine::RectTransform& Spear(engine::GameObject& picture, const char* name) {
    return RectOf(WindowKit::Picture(picture, name, "weapon_defaul_fly", {}, kSpearSize).gameObject());
}

// The little battlefield the demo plays on, clipped to its frame.
void BuildPicture(engine::GameObject& board, TutorialDemo& demo) {
    WindowKit::Box(board, "frame", {0.0f, kPictureY}, kPicture + Vector2{16.0f, 16.0f}, Colors::wood, 26.0f);
    WindowKit::Box(board, "frameInk", {0.0f, kPictureY}, kPicture + Vector2{4.0f, 4.0f},
                   engine::Shade(Colors::wood, 0.45f), 21.0f);
    engine::Image& sky =
        WindowKit::Box(board, "picture", {0.0f, kPictureY}, kPicture, {0.62f, 0.83f, 0.96f, 1.0f}, 20.0f);
    engine::GameObject& picture = sky.gameObject();
    picture.AddComponent<engine::RectMask>();
    TutorialArt::Place(picture, "scenery", TutorialArt::Scenery(kPicture, kGroundY), {}, 1.0f);

    // The spear in hand is drawn behind the warrior, so his fist closes round it.
    demo.hand = kWarriorFeet + TutorialArt::kWarriorHand * kFigureScale;
    demo.heldSpear = &Spear(picture, "heldSpear");
    TutorialArt::Place(picture, "warrior", TutorialArt::Warrior(), kWarriorFeet, kFigureScale);
    WindowKit::Box(picture, "platformShadow", {kPlatformTop.x, kGroundY - 24.0f}, {150.0f, 20.0f},
                   {0.0f, 0.0f, 0.0f, 0.18f}, 11.0f);
    TutorialArt::Place(picture, "platform", TutorialArt::Platform(), kPlatformTop, kFigureScale);
    demo.enemy = &TutorialArt::Place(picture, "enemy", TutorialArt::Enemy(), kPlatformTop, kFigureScale);
    // The spear's middle stops up and back from the chest, so that its falling head sinks in.
    demo.target = kPlatformTop + TutorialArt::kEnemyChest * kFigureScale + Vector2{-95.0f, 55.0f};
    // The finger presses out in front of the warrior and drags back towards him.
    demo.pressPoint = {60.0f, 20.0f};
    demo.dragEnd = {-160.0f, -60.0f};

    for (int i = 0; i < kDots; ++i) {
        const std::string name = "dot" + std::to_string(i);
        auto& dot = TutorialArt::Place(picture, name.c_str(), TutorialArt::Dot(), {}, kDotSize * 0.5f);
        demo.dots.push_back(&RectOf(dot.gameObject()));
    }
    demo.spear = &Spear(picture, "spear");
    demo.trail =
        &RectOf(WindowKit::Box(picture, "trail", {}, {10.0f, 20.0f}, {1.0f, 1.0f, 1.0f, 0.6f}, 10.0f).gameObject());
    // The finger's tip is the touch point: the art hangs from an empty holder that the demo moves and scales.
    engine::GameObject& touch = WindowKit::Element(picture, "touch", {}, {1.0f, 1.0f});
    TutorialArt::Place(touch, "finger", TutorialArt::Finger(), {}, 95.0f);
    demo.touch = &RectOf(touch);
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
