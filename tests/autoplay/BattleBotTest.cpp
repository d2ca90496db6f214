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
    // Supplies the game's own conversion from drag length to force, so the check follows the rule
    // that a real drag goes through.
    const game::PlayerInput input;
    const float drag = 2.0f;
    for (const float angle : {-75.0f, -40.0f, -10.0f, 0.0f, 12.5f, 45.0f, 80.0f}) {
        SCOPED_TRACE(angle);
        engine::Vector2 press, release;
        // The last two arguments are outputs: where the finger goes down and where it lets go. The
        // release point alone sets the aim.
        BattleBot::DragFor(player, angle, drag, press, release);
        const engine::Vector2 line = release - player;
        EXPECT_GT(line.x, 0.0f) << "the finger must be right of the warrior to aim";
        EXPECT_NEAR(std::atan2(line.y, line.x) * 180.0f / 3.1415927f, angle, 1e-3f);
        // Both ends of the drag must stay at or above y = -3.66 - 0.351 = -4.011, even for the
        // throw aimed 75 degrees down.
        EXPECT_GE(release.y, player.y - 0.351f);
        EXPECT_GE(press.y, player.y - 0.351f);
        EXPECT_GE(engine::Vector2::Distance(press, release), drag);
        // The drag may come out longer than the 2.0 asked for, as long as it gives the same force.
        EXPECT_FLOAT_EQ(input.ForceForDrag(engine::Vector2::Distance(press, release)), input.ForceForDrag(drag));
    }
}

TEST(BattleBot, TheHandsStrayTurnsTheAimAndStretchesTheDrag) {
    const engine::Vector2 player{-6.57f, -3.66f};
    const game::PlayerInput input;
    const struct {
        // The angles are in degrees; lengthStray is a fraction of the drag's length.
        float angle, drag, angleStray, lengthStray;
    } cases[] = {
        {20.0f, 1.2f, 0.0f, 0.0f},  {20.0f, 1.2f, 2.5f, 0.0f},   {-30.0f, 0.8f, -2.5f, 0.06f},
        {5.0f, 1.5f, 1.0f, -0.06f}, {60.0f, 1.0f, -1.0f, 0.03f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.angleStray << " " << c.lengthStray);
        engine::Vector2 press, release;
        BattleBot::DragFor(player, c.angle, c.drag, press, release);
        // Length and reach are measured now because Stray moves both points in place.
        const float planned = engine::Vector2::Distance(press, release);
        const float reach = engine::Vector2::Distance(release, player);
        BattleBot::Stray(player, c.angleStray, c.lengthStray, press, release);
        const engine::Vector2 line = release - player;
        // The stray adds to the angle: -30 with a stray of -2.5 must aim at -32.5.
        EXPECT_NEAR(std::atan2(line.y, line.x) * 180.0f / 3.1415927f, c.angle + c.angleStray, 1e-3f);
        EXPECT_NEAR(line.magnitude(), reach, 1e-4f) << "the finger turns about the warrior, no nearer or farther";
        // A planned length of 1.0 with a stray of 0.06 must become 1.06.
        EXPECT_NEAR(engine::Vector2::Distance(press, release), planned * (1.0f + c.lengthStray), 1e-4f);
        EXPECT_NEAR(press.y, release.y, 1e-4f) << "the drag stays level, as it was planned";
    }
}

}  // namespace
}  // namespace autoplay
