#pragma once
// The row of dots that previews a throw. Not a behaviour: a record embedded in PlayerInput, which calls Init once
// the scene is built and Draw / HidePoint from its frame step. The dots are clones of `objprefabBall` owned by the
// scene; this record only keeps weak handles to their transforms.

#include <vector>

#include "battle/aim/TrajectoryPath.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class DrawTrajectoryPath {
  public:
    /// Seconds between two dots along the flight; dot i shows the flight at (i + 0.1) × this.
    static constexpr float kSecondsPerDot = 0.02f;

    /// One dot; set with the scene.
    engine::Prefab objprefabBall;
    /// Number of dots; set with the scene.
    int iTotalPoint = 5;
    /// The dots, iTotalPoint of them once Init ran; an entry reads empty once its object is destroyed.
    std::vector<engine::Ref<engine::GameObject>> LIST_BALL;
    TrajectoryPath m_trajectoryPath;
    /// Where hidden dots wait, off screen.
    engine::Vector2 vHidePos{1000.0f, 1000.0f};
    /// The position last computed.
    engine::Vector2 _vBallPos;

    /// Clones the dots (nothing is cloned without a template) and hides them.
    void Init();
    void HidePoint();
    /// Places dot i where a throw from `_originalPos` at `_vectoryOriginal` units/s along `_orignalAngle` degrees
    /// is (i + 0.1) × 0.02 s after leaving.
    void Draw(engine::Vector2 _originalPos, float _orignalAngle, float _vectoryOriginal);
    /// Dot i's transform, nullptr when it does not exist.
    engine::Transform* Ball(int index) const;
};

}  // namespace game
