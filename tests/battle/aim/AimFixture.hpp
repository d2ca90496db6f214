#pragma once
// A headless battlefield for the aiming input: the main camera (x −12…12 on the 1280×720 screen), a stand-in
// player that says where it stands, a controller object that hosts the input's routine, and pointer events
// given in world units.

#include <gtest/gtest.h>

#include "battle/aim/AimingSubject.hpp"
#include "battle/aim/PlayerInput.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/system/Input.hpp"
#include "foundation/TheEventManager.hpp"

namespace game::testing {

struct StandInPlayer : AimingSubject {
    engine::Vector2 position{-6.57f, -3.66f};
    engine::Vector2 attackPoint{-6.2f, -3.1f};
    bool dead = false;
    engine::Vector2 AimOrigin() const override { return position; }
    engine::Vector2 ThrowOrigin() const override { return attackPoint; }
    bool AimDead() const override { return dead; }
};

/// Runs the input's frame step every frame, as the battle controller does, and counts the shots posted.
class AimHost : public engine::Behaviour {
  public:
    PlayerInput* input = nullptr;
    int shots = 0;
    void OnEnable() override { TheEventManager::OnPlayerShot.Subscribe({this, &AimHost::HandleShot}); }
    void OnDisable() override { TheEventManager::OnPlayerShot.Unsubscribe({this, &AimHost::HandleShot}); }
    void Update() override {
        if (input) input->Update();
    }
    void HandleShot() { ++shots; }
};

class AimFixture : public ::testing::Test {
  protected:
    AimFixture() {
        TheEventManager::UnsubscribeAll();
        engine::Screen::SetSize(1280, 720);
        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.transform().position({0.0f, 0.0f, -10.0f});
        camera_ = &cameraObject.AddComponent<engine::Camera>();
        host_ = &engine::GameObject::Create("MainCode_Gameplay").AddComponent<AimHost>();
        input_.controller = host_;
        input_.IsShotTouching = &shotTouching_;
        input_.FindPlayer = [this]() -> const AimingSubject* { return &player_; };
        input_.m_DrawTrajectoryPath.objprefabBall = engine::Prefab("ball", [](engine::GameObject&) {});
        input_.Init();
        input_.OnEnable();
        host_->input = &input_;
    }
    ~AimFixture() override { input_.OnDisable(); }

    engine::Vector2 Screen(engine::Vector2 world) const {
        const engine::Vector3 s = camera_->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }
    /// A press on the play area: the controller's flag is set as its collider press does.
    void Press(engine::Vector2 world) {
        shotTouching_ = true;
        engine::Input::InjectDown(Screen(world));
        runtime_.Step(kFrame);
    }
    void HoldAt(engine::Vector2 world) {
        engine::Input::InjectMove(Screen(world));
        runtime_.Step(kFrame);
    }
    void Release() {
        engine::Input::InjectUp(engine::Input::pointerPosition());
        runtime_.Step(kFrame);
    }
    engine::Vector2 Dot(int i) const {
        const engine::Vector3 p = input_.m_DrawTrajectoryPath.Ball(i)->position();
        return {p.x, p.y};
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    engine::Runtime runtime_;
    engine::Camera* camera_ = nullptr;
    AimHost* host_ = nullptr;
    StandInPlayer player_;
    bool shotTouching_ = false;
    PlayerInput input_;
};

}  // namespace game::testing
