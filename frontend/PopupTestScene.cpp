/*
 * Assembles the trial scene in code: a camera, the managers, then one canvas with the backdrop,
 * the logo, a grid of popup buttons and the shield demo. The board component sits on the canvas
 * and receives pointers to the buttons as they are made. Its Start reads those pointers, so the
 * list and the shield fields have to be filled before it runs. Several object names are looked up
 * elsewhere, so renaming an object here can silently break a popup.
 */
#include "frontend/PopupTestScene.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/ManagersPrefab.hpp"
#include "frontend/PopupTestBoard.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/buttonExtension.hpp"

namespace game {

namespace {

using Colors = WindowKit::Colors;
using POP_UP = TheUiManager::POP_UP;
using engine::Vector2;

constexpr engine::Color kSky{0.13f, 0.20f, 0.33f, 1.0f};
constexpr Vector2 kTile{330.0f, 112.0f};
constexpr int kColumns = 5;

void BuildCamera() {
    auto& camera = engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    camera.backgroundColor(kSky);
    camera.gameObject().transform().position({0.0f, 0.0f, -10.0f});
}

void BuildShieldDemo(engine::GameObject& canvas, PopupTestBoard& board) {
    // The name matters: TheUiManager::HandleShieldVideoWatched finds this object as "shieldAll"
    // and enables the buttonExtension on it.
    engine::GameObject& object = WindowKit::Element(canvas, "shieldAll", {-300.0f, -400.0f}, {150.0f, 150.0f});
    object.AddComponent<engine::Image>().sprite(WindowKit::CircleSprite(75.0f, Colors::info));
    WindowKit::AddIcon(object, "support_shield", {0.0f, 4.0f}, 110.0f);
    auto& effect = object.AddComponent<buttonExtension>();
    effect.targetButton = &object;
    effect.clickEffect = buttonExtension::ClickEffect::scale;
    effect.disableEffect = buttonExtension::DisableEffect::color;
    // Off until the shield offer's video has been watched, as in a battle without a stored charge.
    effect.isDisable = true;
    board.shieldAll = &effect;

    WindowKit::LabelStyle status;
    status.size = 44.0f;
    status.color = engine::Color::white();
    status.anchor = engine::TextAnchor::MiddleLeft;
    board.txtShieldAll = &WindowKit::Label(canvas, "shieldAllStatus", {150.0f, -400.0f}, {620.0f, 80.0f}, status,
                                           "click, double click or hold");
}

}  // namespace

void BuildPopupTestScene() {
    BuildCamera();
    // The board's Start fits the camera through TheUiManager::Instance and skips the fit when
    // there is none, so the managers are created ahead of it.
    engine::Instantiate(ManagersPrefab());

    engine::GameObject& canvas = engine::GameObject::Create("MenuCanvas");
    engine::AddCanvas(canvas);
    WindowKit::Box(canvas, "backdrop", {0.0f, 0.0f}, {1920.0f, 1080.0f}, kSky, 0.0f);
    WindowKit::Box(canvas, "glow", {0.0f, 380.0f}, {1400.0f, 300.0f}, {0.20f, 0.30f, 0.46f, 1.0f}, 150.0f);
    // Setting looks for an object called "Logo" when the language changes in the "Menu" scene, and
    // puts the language's sprite on its Image.
    WindowKit::Element(canvas, "Logo", {0.0f, 380.0f}, {900.0f, 250.0f})
        .AddComponent<engine::Image>()
        .preserveAspect(true);

    auto& board = canvas.AddComponent<PopupTestBoard>();
    for (int i = 0; i < TheUiManager::kPopupCount; ++i) {
        const auto popup = static_cast<POP_UP>(i);
        const int column = i % kColumns;
        const int row = i / kColumns;
        // Five columns centred on x = 0, with rows going down from y = 150. Popup 7 lands in
        // column 2, row 1, at (0, 0); popup 13 in column 3, row 2, at (360, -150). The 360 by 150
        // step leaves gaps of 30 and 38 between the tiles, so a larger kTile needs a larger step.
        const Vector2 position{(static_cast<float>(column) - 2.0f) * 360.0f, 150.0f - static_cast<float>(row) * 150.0f};
        const engine::Color face = popup == POP_UP::loading ? Colors::warm : Colors::info;
        engine::Button& button =
            WindowKit::MakeButton(canvas, "bu_" + std::string(ToName(popup)), position, kTile, face);
        WindowKit::AddButtonLabel(button, 42.0f).text(ToName(popup));
        board.LIST_BUTTON.push_back({popup, &button});
    }
    BuildShieldDemo(canvas, board);
}

}  // namespace game
