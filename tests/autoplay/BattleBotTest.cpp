// Where the bot's finger goes for a planned throw: on the throw's line from the warrior, never down on the
// support bar, with a drag long enough for the force planned.

#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/BattleBot.hpp"
#include "battle/aim/PlayerInput.hpp"

namespace autoplay {
namespace {

TEST(BattleBot, TheFingerLiesOnTheThrowLineAboveTheSupportBar) {
    const engine::Vector2 player{-6.57f, -3.66f};
    const game::PlayerInput input;
    const float drag = 2.0f;
    for (const float angle : {-75.0f, -40.0f, -10.0f, 0.0f, 12.5f, 45.0f, 80.0f}) {
        SCOPED_TRACE(angle);
        engine::Vector2 press, release;
        BattleBot::DragFor(player, angle, drag, press, release);
        const engine::Vector2 line = release - player;
        EXPECT_GT(line.x, 0.0f) << "the finger must be right of the warrior to aim";
        EXPECT_NEAR(std::atan2(line.y, line.x) * 180.0f / 3.1415927f, angle, 1e-3f);
        EXPECT_GE(release.y, player.y - 0.351f);
        EXPECT_GE(press.y, player.y - 0.351f);
        EXPECT_GE(engine::Vector2::Distance(press, release), drag);
        EXPECT_FLOAT_EQ(input.ForceForDrag(engine::Vector2::Distance(press, release)), input.ForceForDrag(drag));
    }
}

}  // namespace
}  // namespace autoplay
