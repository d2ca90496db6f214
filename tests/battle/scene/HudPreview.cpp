// The battle's heads-up display in a real battle, for judging it by eye (not a test).
//   battle_hud_preview [out.png] [language: 1 English, 0 Chinese] [level]
// Builds the "Gameplay" scene offscreen, lets the battle run 3 s, shows the headshot label, a few damage numbers
// and a score, waits a moment and writes the screenshot (default hud.png).

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/GameContent.hpp"
#include "battle/scene/GameplayScene.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Preferences.hpp"
#include "frontend/ManagersPrefab.hpp"
#include "persistence/TheDataManager.hpp"

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "hud.png";
    const int language = argc > 2 ? std::atoi(argv[2]) : 1;
    const int level = argc > 3 ? std::atoi(argv[3]) : 13;
    if (!engine::Display::Open({.headless = false, .offscreen = true, .width = 1280, .height = 720})) return 1;
    std::string folder = (std::filesystem::temp_directory_path() / "spearstand-hud-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    engine::Application::dataPath(folder);
    engine::Preferences::Open(std::filesystem::path(folder) / "prefs.json");
    engine::Preferences::SetInt("shieldAllNumber", 9);
    engine::Preferences::SetInt("language", language);
    game::GameContent::Register();
    int rc = 0;
    {
        engine::Runtime runtime;
        engine::SceneManager::Register("Gameplay", [] { game::BuildGameplayScene(game::ManagersPrefab()); });
        runtime.LoadSceneImmediately("Gameplay");
        game::TheDataManager::Instance->currentName =
            language == 0 ? game::TheDataManager::languageName::cn : game::TheDataManager::languageName::en;
        game::TheDataManager::Instance->THE_DATA_PLAYER.CURRENT_LEVEL(level);
        runtime.StepFrames(180);
        game::MainCode_Gameplay& controller = *game::MainCode_Gameplay::Instance;
        controller.SetScore(game::TheEnumManager::SCORE::headshot);
        controller.ShowHeadshotLable();
        controller.SetTextDamage(35, {3.0f, -2.0f});
        controller.SetTextDamage(120, {5.0f, -1.5f});
        runtime.StepFrames(12);
        if (!engine::Display::Screenshot(out)) rc = 1;
        std::cout << "wrote " << out << "\n";
    }
    engine::Preferences::Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return rc;
}
