#pragma once
// The real "Gameplay" scene built headless with the managers and its display, entered at a chosen level and
// mode, in a process state of its own and a data folder of its own.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "battle/character/Character.hpp"
#include "battle/scene/GameplayScene.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "battle/scene/TheLevel.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Input.hpp"
#include "engine/system/Preferences.hpp"
#include "frontend/ManagersPrefab.hpp"
#include "frontend/TheUiManager.hpp"
#include "persistence/TheDataManager.hpp"
#include "tests/support/ProcessState.hpp"

namespace game::testing {

class SceneFixture : public ::testing::Test {
  protected:
    SceneFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "spearstand-scene-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        engine::Application::isHeadless(true);
        engine::Application::dataPath(folder_);
        engine::Preferences::Open(folder_ / "prefs.json");
        engine::Screen::SetSize(1280, 720);
        runtime_.emplace();
        engine::SceneManager::Register("Gameplay", [] { BuildGameplayScene(ManagersPrefab()); });
    }
    ~SceneFixture() override {
        runtime_.reset();
        engine::Preferences::Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    /// Loads the scene for `level` of the campaign; the battle is built and started by the first two frames.
    /// `language`: the stored "language" preference (1 English, 0 Chinese).
    void Enter(int level, int language = 1, int shieldCharges = 5) {
        engine::Preferences::SetInt("language", language);
        // Stored raise-shield charges keep the offer of new ones from stopping the battle.
        engine::Preferences::SetInt("shieldAllNumber", shieldCharges);
        ASSERT_TRUE(runtime_->LoadSceneImmediately("Gameplay"));
        ASSERT_NE(TheDataManager::Instance, nullptr);
        TheDataManager::Instance->currentName =
            language == 0 ? TheDataManager::languageName::cn : TheDataManager::languageName::en;
        TheDataManager::Instance->THE_DATA_PLAYER.CURRENT_LEVEL(level);
        if (prepare_) prepare_(TheDataManager::Instance->THE_DATA_PLAYER);
        runtime_->StepFrames(2);
        ASSERT_NE(Character::Instance, nullptr);
        ASSERT_NE(TheLevel::Instance, nullptr);
        controller_ = MainCode_Gameplay::Instance;
        ASSERT_NE(controller_, nullptr);
    }

    template <class Done>
    bool StepUntil(Done done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            runtime_->Step(kFrame);
            if (done()) return true;
        }
        return false;
    }

    /// Where a world point is on the screen.
    static engine::Vector2 Screen(engine::Vector2 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }
    /// Where a point of the 1920 x 1080 canvas is on the 1280 x 720 screen.
    static engine::Vector2 CanvasPoint(engine::Vector2 canvas) {
        return {640.0f + canvas.x * 1280.0f / 1920.0f, 360.0f + canvas.y * 720.0f / 1080.0f};
    }
    /// A press and a release at a screen point, a frame apart.
    void Tap(engine::Vector2 screen) {
        engine::Input::InjectDown(screen);
        runtime_->Step(kFrame);
        engine::Input::InjectUp(screen);
        runtime_->Step(kFrame);
    }
    GameManager::GAME_STATUS Status() const { return controller_->GAME_MANAGER.CURRENT_GAME_STATUS; }

    static constexpr float kFrame = 1.0f / 60.0f;
    /// Runs on the player record after the scene loads and before the battle starts.
    std::function<void(ThePlayerData&)> prepare_;
    testsupport::CleanProcess clean_;
    engine::LogCapture log_;
    std::filesystem::path folder_;
    std::optional<engine::Runtime> runtime_;
    MainCode_Gameplay* controller_ = nullptr;
};

}  // namespace game::testing
