/*
 * Checks the text form in which an offer time is saved, the parser for it, the count of seconds
 * between two times and the replaceable clock. Format and Parse have to agree exactly, because a
 * countdown survives a restart only as this text.
 */
#include "frontend/menu/OfferClock.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

// Takes calendar numbers and shifts them to what std::tm expects: March 2026 becomes month 2 and
// year 126.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

TEST(OfferClock, WritesTimeThenDateWithLeadingZeros) {
    EXPECT_EQ(OfferClock::Format(At(2026, 3, 7, 9, 5, 2)), "09:05:02 2026/03/07");
    EXPECT_EQ(OfferClock::Format(At(2026, 12, 31, 23, 59, 59)), "23:59:59 2026/12/31");
}

TEST(OfferClock, ReadsBackWhatItWritesAndRefusesAnythingElse) {
    const auto parsed = OfferClock::Parse("12:00:00 2026/12/24");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(OfferClock::Format(*parsed), "12:00:00 2026/12/24");
    // The refused texts include missing seconds, hour 25, month 13 and a valid time followed by
    // more text, so a partial match is not enough.
    for (const char* bad :
         {"", "12:00 2026/12/24", "25:00:00 2026/12/24", "12:00:00 2026/13/01", "noon", "12:00:00 2026/12/24 extra"}) {
        EXPECT_FALSE(OfferClock::Parse(bad)) << bad;
    }
}

TEST(OfferClock, CountsSecondsAcrossMinutesDaysAndYears) {
    struct Case {
        std::tm from, to;
        long long seconds;
    };
    // The second row crosses midnight: 300 seconds before it and 300 after make 600. An end before
    // the start gives a negative count.
    const Case cases[] = {
        {At(2026, 12, 24, 12, 0, 0), At(2026, 12, 24, 12, 9, 59), 599},
        {At(2026, 12, 24, 23, 55, 0), At(2026, 12, 25, 0, 5, 0), 600},
        {At(2026, 12, 31, 23, 59, 30), At(2027, 1, 1, 0, 0, 30), 60},
        {At(2026, 12, 24, 12, 0, 0), At(2026, 12, 24, 11, 59, 0), -60},
    };
    for (const Case& c : cases) EXPECT_EQ(OfferClock::SecondsBetween(c.from, c.to), c.seconds);
}

TEST(OfferClock, UsesTheInjectedClockWhenOneIsSet) {
    OfferClock::now = [] { return At(2030, 1, 2, 3, 4, 5); };
    EXPECT_EQ(OfferClock::Format(OfferClock::Now()), "03:04:05 2030/01/02");
    // The clock is shared by the whole test program; left in place, it would keep later tests in
    // 2030.
    OfferClock::now = nullptr;
}

}  // namespace
}  // namespace game
