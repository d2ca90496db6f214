/*
 * Follows one pooled piece from its throw until it leaves the field. Piece takes it from a new
 * pool and activates it, a throw gives it speed, and StepUntilHidden advances the runtime until
 * the piece deactivates itself. The tests fix the edges where that happens, the lack of a time
 * limit, and the range of the random impulse.
 */
#include <gtest/gtest.h>

#include "OutfitFixture.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace game::testing {
namespace {

class DropItemTest : public OutfitFixture {
  protected:
    // The piece is placed before it is activated, so it is never active at another position. Each
    // call creates another pool manager, and the template must carry a DropItem, since the result
    // is dereferenced unchecked.
    DropItem& Piece(engine::Vector2 at) {
        engine::GameObject* piece = AddDropPool(1).GetObject();
        piece->transform().position({at.x, at.y, 0});
        piece->SetActive(true);
        return *piece->GetComponent<DropItem>();
    }

    /// Steps until the piece hides itself (or `maxFrames` pass); returns the frames stepped and the last x seen
    /// while it was still shown.
    int StepUntilHidden(DropItem& item, float& lastShownX, int maxFrames = 600) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            // Read before the step, so on return it holds the x from the frame before the piece
            // was hidden.
            lastShownX = item.vCurrentPos.x;
            runtime_.StepFrames(1);
            if (!item.gameObject().activeSelf()) return frame;
        }
        return -1;
    }
};

TEST_F(DropItemTest, CachesItsPartsWhenCreated) {
    DropItem& item = Piece({0, 0});
    EXPECT_EQ(item._thisGameoject, &item.gameObject());
    EXPECT_EQ(item._thisTran, &item.transform());
    EXPECT_EQ(item._thisRigi, item.gameObject().GetComponent<engine::Rigidbody2D>());
    EXPECT_EQ(item._thisSpriteRenderder, item.gameObject().GetComponent<engine::SpriteRenderer>());
}

TEST_F(DropItemTest, HidesOnceItPassesAnEdgeOfTheField) {
    // The side rows need enough speed to cross their own edge before the piece falls past the
    // bottom, because their checks look at x alone.
    struct Case {
        const char* edge;
        engine::Vector2 start;
        engine::Vector2 direction;
        float magnitude;
    } cases[] = {
        {"left", kPlayerPosition, {-1.0f, 1.0f}, 8.0f},
        {"right", {6.0f, -3.66f}, {1.0f, 1.0f}, 8.0f},
        {"bottom", {0.0f, -3.66f}, {0.0f, 1.0f}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        DropItem& item = Piece(c.start);
        item.Throw(c.direction, c.magnitude);
        float lastShownX = 0.0f;
        const int frames = StepUntilHidden(item, lastShownX);
        // This rejects both the -1 of a timeout and a piece hidden in its first frame, for which
        // lastShownX would predate any step.
        ASSERT_GT(frames, 1);
        const engine::Vector2 seen = item.vCurrentPos;
        // Being beyond the edge now and still within it one frame earlier proves that the piece
        // hides in the very frame it crosses.
        if (c.direction.x < 0) {
            EXPECT_LT(seen.x, DropItem::kLeftEdge);
            EXPECT_GE(lastShownX, DropItem::kLeftEdge);
        } else if (c.direction.x > 0) {
            EXPECT_GT(seen.x, DropItem::kRightEdge);
            EXPECT_LE(lastShownX, DropItem::kRightEdge);
        } else {
            EXPECT_LT(seen.y, DropItem::kBottomEdge);
        }
        item.gameObject().transform().SetParent(nullptr);
        engine::Destroy(&item.gameObject());
        runtime_.StepFrames(1);
    }
}

TEST_F(DropItemTest, HasNoTimeLimitInsideTheField) {
    DropItem& item = Piece({0, 0});
    auto* body = item.gameObject().GetComponent<engine::Rigidbody2D>();
    body->gravityScale(0.0f);  // hangs in the air
    // With no gravity and zero magnitude the piece stays at the origin, so during these 1800
    // frames (30 seconds) only a timer could hide it.
    item.Throw({0.0f, 1.0f}, 0.0f);
    runtime_.StepFrames(60 * 30);
    EXPECT_TRUE(item.gameObject().activeSelf());
}

TEST_F(DropItemTest, AddForcePopsUpAndSidewaysWithinTheRanges) {
    // A fixed seed repeats the same 200 draws on each run, so the spread checks at the end cannot
    // fail by chance.
    engine::Random::InitState(1234);
    DropItem& item = Piece({0, 0});
    const float mass = item.gameObject().GetComponent<engine::Rigidbody2D>()->mass();
    float minUp = 1e9f, maxUp = 0.0f, minSide = 0.0f, maxSide = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // The same piece is thrown again and again without a step between. Each call must replace
        // the old speed, or the sum would soon exceed kMaxImpulse.
        item.AddForce();
        // Multiplying by the mass turns the velocity back into the impulse, the unit of the two
        // limits.
        const engine::Vector2 v = item.gameObject().GetComponent<engine::Rigidbody2D>()->velocity() * mass;
        // Upward part is the magnitude, the sideways part at most as large.
        EXPECT_GE(v.y, DropItem::kMinImpulse - 1e-4f);
        EXPECT_LE(v.y, DropItem::kMaxImpulse + 1e-4f);
        EXPECT_LE(std::abs(v.x), v.y + 1e-4f);
        minUp = std::min(minUp, v.y);
        maxUp = std::max(maxUp, v.y);
        minSide = std::min(minSide, v.x);
        maxSide = std::max(maxSide, v.x);
    }
    // Spread over both sides and most of the range, not a fixed throw.
    EXPECT_LT(minSide, -1.0f);
    EXPECT_GT(maxSide, 1.0f);
    EXPECT_LT(minUp, 1.5f);
    EXPECT_GT(maxUp, 7.0f);
}

}  // namespace
}  // namespace game::testing
