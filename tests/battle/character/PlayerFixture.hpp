#pragma once
// The player's warrior on the headless battlefield, cloned from its template, with a player record, a
// preference store in a scratch folder, the main camera and the controller's play area taking real presses.

#include <unistd.h>
#include <filesystem>
#include <string>

#include "battle/character/Character.hpp"
#include "battle/character/CharacterTemplate.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/system/Input.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/ui/EventSystem.hpp"
#include "persistence/TheDataManager.hpp"
#include "tests/battle/BattleFixture.hpp"

namespace game::testing {

class PlayerFixture : public BattleFixture {
  protected:
    PlayerFixture() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("spearstand_player_" + std::to_string(::getpid()) + "_" + std::to_string(++counter_));
        std::filesystem::create_directories(folder_);
        engine::Preferences::Close();
        engine::Preferences::Open(folder_ / "prefs.json");
        data_ = &engine::GameObject::Create("TheDataManager").AddComponent<TheDataManager>();
        engine::Screen::SetSize(1280, 720);
        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.transform().position({0.0f, 0.0f, -10.0f});
        camera_ = &cameraObject.AddComponent<engine::Camera>();
        engine::EventSystem::current();
        // The play area: in front of every figure, so a press anywhere reaches the controller.
        controller_->transform().position({0.0f, 0.0f, -5.0f});
        controller_->gameObject().layer(BattleLayers::kPlayArea);
        auto& area = controller_->gameObject().AddComponent<engine::BoxCollider2D>();
        area.size({24.0f, 13.5f});
        area.isTrigger(true);
    }
    ~PlayerFixture() override {
        engine::Preferences::Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    ThePlayerData& Record() { return data_->THE_DATA_PLAYER; }

    /// Clones the warrior and lets it walk to its place.
    Character& Player(bool walkIn = true) {
        engine::GameObject* root = engine::Instantiate(CharacterTemplate::Player());
        if (!root) std::abort();
        auto* player = root->GetComponent<Character>();
        if (walkIn) StepUntil([&] { return player->bIntroMovingCompleted; }, 2.0f);
        return *player;
    }

    engine::Vector2 Screen(engine::Vector2 world) const {
        const engine::Vector3 s = camera_->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }
    /// Press at `down`, drag to `to` over a few frames and keep holding.
    void Aim(engine::Vector2 down, engine::Vector2 to) {
        engine::Input::InjectDown(Screen(down));
        runtime_.Step(kFrame);
        for (int i = 1; i <= 3; ++i) {
            engine::Input::InjectMove(Screen(down + (to - down) * (static_cast<float>(i) / 3.0f)));
            runtime_.Step(kFrame);
        }
    }
    void Release() {
        engine::Input::InjectUp(engine::Input::pointerPosition());
        runtime_.Step(kFrame);
    }
    /// Projectiles of the player's pool in the air.
    int Flying() {
        auto* pool = pools_->GetObjectPooling(TheEnumManager::POOL::main_character_weapon);
        if (!pool) return 0;
        int count = 0;
        for (const auto& object : pool->LIST_POOL)
            if (object && object->activeInHierarchy()) ++count;
        return count;
    }

    static inline int counter_ = 0;
    std::filesystem::path folder_;
    TheDataManager* data_ = nullptr;
    engine::Camera* camera_ = nullptr;
};

}  // namespace game::testing
