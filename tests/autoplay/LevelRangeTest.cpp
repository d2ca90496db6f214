// The --levels argument: what reads as a range and what is refused, with a reason that names the fault.

#include <gtest/gtest.h>

#include "autoplay/LevelRange.hpp"

namespace autoplay {
namespace {

TEST(LevelRange, ReadsRangesAndSingleLevels) {
    struct Case {
        const char* text;
        LevelRange range;
    };
    // A single level reads as a range that starts and ends on it, and the largest int is still
    // accepted.
    for (const Case c : {Case{"1-10", {1, 10}}, Case{"5", {5, 5}}, Case{"3-3", {3, 3}}, Case{"12-50", {12, 50}},
                         Case{"2147483647", {2147483647, 2147483647}}}) {
        std::string error;
        const std::optional<LevelRange> range = LevelRange::Parse(c.text, error);
        // The range is dereferenced below, so the test must stop here if nothing was read.
        ASSERT_TRUE(range) << c.text << ": " << error;
        EXPECT_EQ(*range, c.range) << c.text;
        // Both ends count: 12 to 50 is 39 levels.
        EXPECT_EQ(range->count(), c.range.last - c.range.first + 1);
    }
}

TEST(LevelRange, RefusesWhatIsNotARangeAndSaysWhy) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Numbers too large for an int, such as 3000000000, are refused with the same reason as text
    // that is no range.
    for (const Case c :
         {Case{"5-3", "comes before"}, Case{"0-2", "start at 1"}, Case{"0", "start at 1"}, Case{"x", "expected levels"},
          Case{"", "expected levels"}, Case{"1-", "expected levels"}, Case{"-3", "expected levels"},
          Case{"+1-2", "expected levels"}, Case{"1-2-3", "expected levels"}, Case{"1 -2", "expected levels"},
          Case{"3000000000-3000000001", "expected levels"}}) {
        std::string error;
        EXPECT_FALSE(LevelRange::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
        // The refused text must appear in quotes exactly as given, so empty input shows up as two
        // quotes side by side.
        EXPECT_NE(error.find(std::string("'") + c.text + "'"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace autoplay
