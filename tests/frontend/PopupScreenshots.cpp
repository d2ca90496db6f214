// Draws the popup windows through the SDL backend on the offscreen driver at the 1920 x 1080 reference size and
// writes one PNG per window and language, for looking at the art by eye:
//
//   frontend_screenshots OUTPUT_DIR
//
// The game runs as it does for the player: the menu scene with the managers, a scratch data folder.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Preferences.hpp"
#include "foundation/EnumNames.hpp"
#include "frontend/Note.hpp"
#include "frontend/SceneLinks.hpp"
#include "frontend/TheUiManager.hpp"
#include "frontend/VideoReward.hpp"
#include "frontend/menu/MenuScene.hpp"
#include "frontend/results/Victory.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "persistence/TheDataManager.hpp"

namespace {

using game::TheUiManager;
using POP_UP = TheUiManager::POP_UP;

struct Shot {
    const char* file;
    POP_UP popup;
    game::TheDataManager::languageName language;
    std::function<void()> prepare;
};

void SetLanguage(game::TheDataManager::languageName language) {
    game::TheDataManager& data = *game::TheDataManager::Instance;
    data.currentName = language;
    data.SetupLanguage(std::string(game::ToName(language)));
}

// A battle that has just been won with 6580 points: 47 gift coins below level 10, and a new best.
struct WonBattle : game::BattleLink {
    void ContinueGame() override {}
    void GrantWatchAD() override {}
    void changeLanguage() override {}
    int PlayerScore() const override { return 6580; }
};

void PrepareVictory(int language) {
    game::ThePlayerData& record = game::TheDataManager::Instance->THE_DATA_PLAYER;
    record.CURRENT_LEVEL(3);
    record.iCampaint_HighScore = 2100;
    // The window reads the language once, when it is first filled; later shots set it on the window.
    engine::Preferences::SetInt(game::PreferenceKeys::language, language);
    if (auto* victory = TheUiManager::Instance->LIST_POP_UP[static_cast<std::size_t>(POP_UP::victory)]
                            .objPopup->GetComponent<game::Victory>()) {
        victory->languageIndex = language;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const std::filesystem::path data = out / "data";
    std::filesystem::remove_all(data);
    engine::Application::dataPath(data);
    engine::Application::isHeadless(true);  // links are logged, never opened
    if (!engine::Display::Open(
            {.headless = false, .offscreen = true, .width = 1920, .height = 1080, .title = "popups", .vsync = false})) {
        std::fprintf(stderr, "no offscreen display\n");
        return 1;
    }
    int failures = 0;
    WonBattle battle;
    game::BattleLink::Instance = &battle;
    {
        engine::Runtime runtime;
        engine::Preferences::Open(data / "prefs.json");
        engine::SceneManager::Register("Menu", game::BuildMenuScene);
        runtime.LoadSceneImmediately("Menu");
        runtime.StepFrames(2);
        const auto en = game::TheDataManager::languageName::en;
        const auto cn = game::TheDataManager::languageName::cn;
        const Shot shots[] = {
            {"menu_board_en.png", POP_UP::loading, en, nullptr},
            {"settings_en.png", POP_UP::setting, en, nullptr},
            {"settings_cn.png", POP_UP::setting, cn, nullptr},
            {"free_rewards_en.png", POP_UP::video_reward, en, [] { game::VideoReward::iIndex = 2; }},
            {"free_rewards_cn.png", POP_UP::video_reward, cn, [] { game::VideoReward::iIndex = 2; }},
            {"message_box_en.png", POP_UP::note, en, [] { game::Note::Instance->SetNote("gift_2"); }},
            {"message_box_cn.png", POP_UP::note, cn, [] { game::Note::Instance->SetNote("gift_2"); }},
            {"message_box_free_coin_en.png", POP_UP::note, en, [] { game::Note::Instance->SetNote("free_gem"); }},
            {"rate_en.png", POP_UP::rate, en, nullptr},
            {"tutorial_en.png", POP_UP::tutorial, en, nullptr},
            {"tutorial_cn.png", POP_UP::tutorial, cn, nullptr},
            {"about_en.png", POP_UP::about_us, en, nullptr},
            {"shield_offer_cn.png", POP_UP::ad, cn, nullptr},
            {"pause_en.png", POP_UP::pause, en, nullptr},
            {"pause_cn.png", POP_UP::pause, cn, nullptr},
            {"gameover_en.png", POP_UP::gameover, en, nullptr},
            {"gameover_cn.png", POP_UP::gameover, cn, nullptr},
            {"victory_counting_cn.png", POP_UP::victory, cn, [] { PrepareVictory(0); }},
            {"victory_counting_en.png", POP_UP::victory, en, [] { PrepareVictory(1); }},
            {"victory_done_en.png", POP_UP::victory, en, [] { PrepareVictory(1); }},
        };
        for (const Shot& shot : shots) {
            SetLanguage(shot.language);
            if (shot.prepare) shot.prepare();
            // The loading entry stands for "no popup": the menu board alone.
            if (shot.popup != POP_UP::loading) TheUiManager::Instance->ShowPopup(shot.popup);
            // The victory shots catch the gift coins halfway up, or the end of the whole count-up.
            const std::string file = shot.file;
            int frames = shot.popup == POP_UP::tutorial ? 75 : 30;
            if (shot.popup == POP_UP::victory) frames = file.find("counting") != std::string::npos ? 220 : 336;
            runtime.StepFrames(frames);
            if (!engine::Display::Screenshot(out / shot.file)) ++failures;
            TheUiManager::Instance->HideAll();
            TheUiManager::Instance->HidePopup(POP_UP::ad);
            runtime.StepFrames(1);
        }
    }
    engine::Display::Close();
    std::printf("%d screenshots written to %s\n", 20 - failures, out.c_str());
    return failures == 0 ? 0 : 1;
}
