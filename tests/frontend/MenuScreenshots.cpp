// Draws the main menu through the SDL backend on the offscreen driver at a phone's 19.5:9 screen and at the
// 16:9 reference size, and writes one PNG per tab, shop list and language, for looking at it by eye:
//
//   menu_screenshots OUTPUT_DIR
//
// The game runs as it does for the player: the menu scene with the managers, a scratch data folder.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Preferences.hpp"
#include "foundation/EnumNames.hpp"
#include "foundation/TheEventManager.hpp"
#include "frontend/TheUiManager.hpp"
#include "frontend/menu/MainCode_Menu.hpp"
#include "frontend/menu/MenuScene.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "persistence/TheDataManager.hpp"

namespace {

using game::MainCode_Menu;
using PanelTyle = game::PanelManager::PanelTyle;
using POP_UP = game::TheUiManager::POP_UP;

// Switches the running menu to another language. The preference and the data manager are updated
// first, because the menu texts, item lists and outfit panel are rebuilt afterwards from that
// state; the event comes last and tells the remaining listeners to refresh. The managers and the
// menu must exist already, as both Instance pointers are dereferenced.
void SetLanguage(game::TheDataManager::languageName language) {
    engine::Preferences::SetInt(game::PreferenceKeys::language, static_cast<int>(language));
    game::TheDataManager& data = *game::TheDataManager::Instance;
    data.currentName = language;
    data.SetupLanguage(std::string(game::ToName(language)));
    MainCode_Menu& menu = *MainCode_Menu::Instance;
    menu.initLanguage();
    menu.m_ItemPanelManager.Init();
    menu.m_OutfitPanel.Init();
    game::TheEventManager::OnUpdateInfo.Post();
}

// One picture to take: name is the start of the file name, and show brings the menu into the
// wanted state before the frames are stepped.
struct Shot {
    std::string name;
    std::function<void(MainCode_Menu&)> show;
};

}  // namespace

// Takes the output folder and, optionally, a width and a height. Returns 2 for a missing folder
// argument, 1 if the display does not open or a picture fails, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const std::filesystem::path data = out / "data";
    // Preferences or saves from an earlier run would change what the menu shows, so each run
    // starts with an empty data folder. This has to happen before the runtime and the preferences
    // are opened on it.
    std::filesystem::remove_all(data);
    engine::Application::dataPath(data);
    engine::Application::isHeadless(true);
    // The default is the phone shape: 1080 * 19.5 / 9 = 2340. Text that is not a number makes
    // std::stoi throw.
    const int width = argc > 2 ? std::stoi(argv[2]) : 2340;
    const int height = argc > 3 ? std::stoi(argv[3]) : 1080;
    if (!engine::Display::Open({.headless = false,
                                .offscreen = true,
                                .width = width,
                                .height = height,
                                .title = "menu",
                                .vsync = false})) {
        std::fprintf(stderr, "no offscreen display\n");
        return 1;
    }
    int failures = 0;
    int written = 0;
    {
        // The inner block ends the runtime, and the scene with it, before Display::Close shuts the
        // display they draw to.
        engine::Runtime runtime;
        engine::Preferences::Open(data / "prefs.json");
        engine::SceneManager::Register("Menu", game::BuildMenuScene);
        runtime.LoadSceneImmediately("Menu");
        // The menu builds its equipment lists a moment after it starts, and the list shots index
        // into LIST_ITEMS_PANEL, so these frames must pass first.
        runtime.StepFrames(10);
        // Both helpers return a closure that runs long after the helper has returned, so the panel
        // type and the list index are captured by value.
        auto tab = [](PanelTyle type) { return [type](MainCode_Menu& m) { m.m_PanelManager.Show(type); }; };
        auto list = [](std::size_t i) {
            return [i](MainCode_Menu& m) {
                // The lists belong to the weapon panel, so it is opened before one of them is
                // selected by its call button.
                m.m_PanelManager.Show(PanelTyle::weapon);
                m.m_ItemPanelManager.SetButton(m.m_ItemPanelManager.LIST_ITEMS_PANEL[i].buCallPanel);
            };
        };
        // The shots share one menu and run in this order for each language, giving 12 * 2 = 24
        // pictures. A shot that needs a certain tab or preference sets it itself and does not
        // count on the shot before it.
        const std::vector<Shot> shots{
            {"battle", tab(PanelTyle::battle)},
            {"weapons", list(0)},
            {"shields", list(1)},
            {"hats", list(2)},
            {"armors", list(3)},
            {"outfit", tab(PanelTyle::outfit)},
            {"support", tab(PanelTyle::support)},
            {"video", tab(PanelTyle::video_reward)},
            {"shop_popup",
             [](MainCode_Menu& m) {
                 m.m_PanelManager.Show(PanelTyle::battle);
                 game::TheUiManager::Instance->ShowPopup(POP_UP::shop);
             }},
            {"offer", [](MainCode_Menu& m) { m.clcikShowOffer(); }},
            {"weapon_hint",
             [](MainCode_Menu& m) {
                 // Written before initTutorials, so that call runs with the stored value at 1.
                 engine::Preferences::SetInt(game::PreferenceKeys::Tutorials, 1);
                 m.initTutorials();
                 m.m_PanelManager.Show(PanelTyle::weapon);
             }},
            {"afford_hint",
             [](MainCode_Menu& m) {
                 // Puts the value back to 0 for firstInGame. As this is the last shot, the second
                 // language also starts its round from 0.
                 engine::Preferences::SetInt(game::PreferenceKeys::Tutorials, 0);
                 m.m_PanelManager.Show(PanelTyle::battle);
                 m.firstInGame();
             }},
        };
        for (auto language : {game::TheDataManager::languageName::en, game::TheDataManager::languageName::cn}) {
            SetLanguage(language);
            runtime.StepFrames(5);
            for (const Shot& shot : shots) {
                shot.show(*MainCode_Menu::Instance);
                // Gives panels and popups time to finish opening, so the picture does not catch
                // them halfway.
                runtime.StepFrames(40);
                const std::string file = shot.name + "_" + std::string(game::ToName(language)) + ".png";
                if (engine::Display::Screenshot(out / file)) {
                    ++written;
                } else {
                    // A failed picture is counted and the run goes on, so one bad file does not
                    // cost the others.
                    ++failures;
                }
                // Clears the screen for the next shot. The offer is an object of the panel manager
                // and is switched off directly, if there is one; the extra frame lets the changes
                // take effect.
                game::TheUiManager::Instance->HideAll();
                if (MainCode_Menu::Instance->m_PanelManager.offer) {
                    MainCode_Menu::Instance->m_PanelManager.offer->SetActive(false);
                }
                runtime.StepFrames(1);
            }
        }
    }
    engine::Display::Close();
    std::printf("%d screenshots written to %s\n", written, out.c_str());
    return failures == 0 ? 0 : 1;
}
