/*
 * Builds the popup manager's object, its canvas and one panel for every popup kind, then hands the
 * finished list of panels to the manager. Build walks the POP_UP values in order and BuildPanel
 * picks the window for each, with the settings passed on to the windows that need them. A build
 * scope holds back waking until the whole tree is wired.
 */
#include "frontend/PopupManagerBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Canvas.hpp"
#include "frontend/KeyShortcuts.hpp"
#include "frontend/TheUiManager.hpp"
#include "frontend/windows/PopupWindows.hpp"

namespace game {

namespace {

using POP_UP = TheUiManager::POP_UP;

// Returns a panel for whatever kind it is given: kinds without a window of their own leave the
// switch and get the placeholder. There is no default case, so a compiler with switch warnings on
// can point out a newly added kind.
engine::GameObject& BuildPanel(engine::GameObject& canvas, POP_UP popup,
                               const PopupManagerBuilder::Settings& settings) {
    switch (popup) {
        case POP_UP::setting:
            return PopupWindows::BuildSetting(canvas);
        case POP_UP::note:
            return PopupWindows::BuildNote(canvas, settings.freeCoin);
        case POP_UP::about_us:
            return PopupWindows::BuildAboutUs(canvas);
        case POP_UP::rate:
            return PopupWindows::BuildRate(canvas);
        case POP_UP::video_reward:
            return PopupWindows::BuildVideoReward(canvas);
        case POP_UP::loading:
            return PopupWindows::BuildLoading(canvas, settings.loadingFadeSpeed);
        case POP_UP::tutorial:
            return PopupWindows::BuildTutorial(canvas);
        case POP_UP::ad:
            return PopupWindows::BuildShieldOffer(canvas);
        case POP_UP::shop:
            return PopupWindows::BuildShop(canvas, settings.freeCoin);
        case POP_UP::pause:
            return PopupWindows::BuildPause(canvas);
        case POP_UP::victory:
            return PopupWindows::BuildVictory(canvas);
        case POP_UP::gameover:
            return PopupWindows::BuildGameover(canvas);
        case POP_UP::reward:
        // These two have no window of their own and fall through to the placeholder below.
        case POP_UP::check_in:
            break;
    }
    return PopupWindows::BuildPlaceholder(canvas, popup);
}

}  // namespace

TheUiManager& PopupManagerBuilder::Build(engine::Transform* parent, const Settings& settings) {
    // Everything wakes when the scope closes, in the order it was attached: the windows first, the manager last.
    engine::Runtime::BuildScope scope(engine::Runtime::Current());
    engine::GameObject& object = engine::GameObject::Create(kObjectName);
    // With a null parent the object stays at the top level of the scene.
    if (parent) object.transform().SetParent(parent, false);
    engine::GameObject& canvas = engine::GameObject::Create(kCanvasName);
    canvas.transform().SetParent(&object.transform(), false);
    engine::AddCanvas(canvas, kCanvasSortingOrder);

    std::vector<TheUiManager::PopUp> records;
    for (int i = 0; i < TheUiManager::kPopupCount; ++i) {
        // The cast needs the POP_UP values to run from 0 to kPopupCount - 1 without gaps; a value
        // outside that range would get no record.
        const auto popup = static_cast<POP_UP>(i);
        // Each record pairs the kind with its own panel, so the list index equals the enum value.
        records.push_back({popup, &BuildPanel(canvas, popup, settings)});
    }
    // Added after the panels, which puts the manager behind them in the waking order.
    auto& manager = object.AddComponent<TheUiManager>();
    object.AddComponent<KeyShortcuts>();
    // Assigned after AddComponent but still inside the scope, so the list is complete by the time
    // the manager wakes.
    manager.LIST_POP_UP = std::move(records);
    return manager;
}

}  // namespace game
