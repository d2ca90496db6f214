// The battle line the balance tools read: fields in their order, counts by kind, and the same values as JSON.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "autoplay/BattleLine.hpp"

namespace autoplay {
namespace {

BattleLine Sample() {
    BattleLine line;
    line.level = 12;
    line.mode = "nightmare";
    // The largest 64-bit unsigned value, which a signed or floating-point step on the way would
    // not keep.
    line.seed = 18446744073709551615ull;
    line.win = true;
    // Has more decimals than the line shows, so the tests see the rounding to 41.27.
    line.timeSeconds = 41.266;
    line.score = 3100;
    line.coins = 22;
    line.hp = 35;
    line.hpFull = 120;
    line.throws = 17;
    // The counts go by position, in the order of kHitKinds: 5 is body, 2 is headshot. The zero
    // shows that a kind without hits is still written.
    line.hits = {5, 2, 1, 3, 0, 4};
    line.supports = {1, 0, 2, 0};
    return line;
}

TEST(BattleLine, TextHasEveryFieldInOrder) {
    EXPECT_EQ(Sample().Text(),
              "level=12 mode=nightmare seed=18446744073709551615 result=win time=41.27 score=3100 coins=22 hp=35/120 "
              "throws=17 hits=body:5,headshot:2,hat:1,shield:3,weapon:0,fireball:4 "
              "supports=supper_arrow:1,freeze:0,more_hp:2,shield:0");
    BattleLine loss = Sample();
    loss.win = false;
    // The spaces on both sides make sure the field is a whole word of the line.
    EXPECT_NE(loss.Text().find(" result=loss "), std::string::npos);
}

TEST(BattleLine, JsonHoldsTheSameValues) {
    const BattleLine line = Sample();
    const nlohmann::json json = nlohmann::json::parse(line.Json());
    EXPECT_EQ(json["level"], line.level);
    EXPECT_EQ(json["mode"], line.mode);
    // Read as an unsigned 64-bit number to compare the seed exactly.
    EXPECT_EQ(json["seed"].get<std::uint64_t>(), line.seed);
    EXPECT_EQ(json["result"], "win");
    // The time as the line shows it, so the two never disagree.
    EXPECT_DOUBLE_EQ(json["time"].get<double>(), 41.27);
    EXPECT_EQ(json["score"], line.score);
    EXPECT_EQ(json["coins"], line.coins);
    EXPECT_EQ(json["hp"], line.hp);
    EXPECT_EQ(json["hpFull"], line.hpFull);
    EXPECT_EQ(json["throws"], line.throws);
    // The name at an index of kHitKinds must be the JSON key for the count at the same index.
    for (std::size_t i = 0; i < BattleLine::kHitKinds.size(); ++i)
        EXPECT_EQ(json["hits"][BattleLine::kHitKinds[i]], line.hits[i]) << BattleLine::kHitKinds[i];
    for (std::size_t i = 0; i < BattleLine::kSupportKinds.size(); ++i)
        EXPECT_EQ(json["supports"][BattleLine::kSupportKinds[i]], line.supports[i]) << BattleLine::kSupportKinds[i];
    // The object must stay on one line, since a report with one object per line is read back line
    // by line.
    EXPECT_EQ(line.Json().find('\n'), std::string::npos);
}

}  // namespace
}  // namespace autoplay
