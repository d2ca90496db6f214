/*
 * Init clones the row of dots once; after that Draw moves them onto the flight and HidePoint moves
 * them to vHidePos. Showing and hiding are changes of position only, so no dot is created or
 * switched off during aiming.
 */
#include "battle/aim/DrawTrajectoryPath.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

void DrawTrajectoryPath::Init() {
    LIST_BALL.clear();
    if (objprefabBall) {
        for (int i = 0; i < iTotalPoint; ++i) {
            // A clone that fails is left out, so the list can be shorter than iTotalPoint; Ball's
            // range check covers that.
            if (engine::GameObject* ball = engine::Instantiate(objprefabBall)) LIST_BALL.emplace_back(ball);
        }
    }
    HidePoint();
}

void DrawTrajectoryPath::HidePoint() {
    for (auto& ball : LIST_BALL) {
        if (ball) ball->transform().position({vHidePos.x, vHidePos.y, 0.0f});
    }
}

void DrawTrajectoryPath::Draw(engine::Vector2 _originalPos, float _orignalAngle, float _vectoryOriginal) {
    for (int i = 0; i < iTotalPoint; ++i) {
        // With 5 dots the times run from 0.002 s to 0.082 s.
        const float atTime = (static_cast<float>(i) + 0.1f) * kSecondsPerDot;
        _vBallPos = m_trajectoryPath.GetTrajectoryPos(_originalPos, _orignalAngle, _vectoryOriginal, atTime);
        if (engine::Transform* ball = Ball(i)) ball->position({_vBallPos.x, _vBallPos.y, 0.0f});
    }
}

engine::Transform* DrawTrajectoryPath::Ball(int index) const {
    if (index < 0 || index >= static_cast<int>(LIST_BALL.size())) return nullptr;
    engine::GameObject* ball = LIST_BALL[static_cast<std::size_t>(index)].get();
    return ball ? &ball->transform() : nullptr;
}

}  // namespace game
