#pragma once
// The enemy archer: stands in a start area on the right of the field chosen by its move style, optionally walks
// a closed path of waypoints, and at its attack interval shoots an arrow along a curve aimed at the player on a
// small chance and otherwise at a random point on the player's line. It stands on a ground piece of its own
// (is_enemy_ground) that follows it while it lives, holds the figure when it falls and goes with it.
//
// The level clones it from its template ("enemy_archer_1", "enemy_archer_2"), may pick another style, speed or
// path (SetMoveStyle, SetMovePath) while it is inactive, activates it and calls Init.

#include <string>
#include <vector>

#include "battle/character/CharacterBase.hpp"
#include "battle/level/ARCHER_MOVE_STYLE.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class EnemyArcher : public CharacterBase {
  public:
    using ARCHER_MOVE_STYLE = game::ARCHER_MOVE_STYLE;

    /// Seconds before the first step after Init.
    static constexpr float kStandStillSeconds = 0.5f;
    /// The shot's curve: its control point lies the flight distance ÷ this above the middle.
    static constexpr float kArrowHigh = 1.5f;
    /// How far a missing shot lands from the player along its line, world units either way.
    static constexpr float kMissSpread = 8.0f;

    ARCHER_MOVE_STYLE eArcherMoveStyle = ARCHER_MOVE_STYLE::no_move;
    TheEnumManager::SPEED eMoveSpeed = TheEnumManager::SPEED::slow;
    engine::Transform* m_tranAttackPoin = nullptr;
    /// The ground piece; detached from the figure at Start, removed 2 s after the death.
    engine::Ref<engine::GameObject> objGround;
    engine::Ref<engine::GameObject> _objArrowToShot;
    engine::Transform* _tranArrowToShot = nullptr;
    engine::Ref<Arrow> _ArrowToShot;
    engine::Ref<engine::GameObject> _objSmock;
    bool bAllowMove = false;
    /// Units per second.
    float fMovingSpeed = 0.0f;
    engine::Vector2 vTargetPos;
    int iIndexPos = 0;
    /// Parent whose children mark the waypoints (world positions read at Init); nullptr when it walks nowhere.
    engine::Transform* MOVE_PATH_GROUP = nullptr;
    std::vector<engine::Vector2> LIST_PATH;
    int iTotalPathPoint = 0;
    bool bMovingToRight = true;
    /// Seconds between the draw and the release.
    float _waittoshot = 0.3f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Init() override;
    engine::Vector2 GetStartingPos() override;
    void Die() override;
    void Attack() override;
    void Move() override;

    engine::Routine IeShot(float _time);
    engine::Vector2 GetTargetPos();
    void ResetAllowMove();

    /// Picks the style and the template's waypoint group of that style ("path_<style>" under the root).
    void SetMoveStyle(ARCHER_MOVE_STYLE style);
    /// Replaces the walk by `offsets` (world units from where the archer appears, +x to the right).
    void SetMovePath(const std::vector<engine::Vector2>& offsets);

    /// "path_<style>": the name of a template's waypoint group.
    static std::string PathGroupName(ARCHER_MOVE_STYLE style);
    /// A waypoint group under `root`, one child per offset, unmirrored so the offsets are world offsets.
    static engine::Transform& AddPathGroup(engine::Transform& root, const std::string& name,
                                           const std::vector<engine::Vector2>& offsets);

  private:
    void ReadPath();
    void Release();
};

}  // namespace game
