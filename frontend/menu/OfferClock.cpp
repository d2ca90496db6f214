/*
 * Turns the offer's local time into text and back, and measures the gap between two such times.
 * Format and Parse share one field order and the same offsets, so a change to either needs its
 * mirror in the other.
 */
#include "frontend/menu/OfferClock.hpp"

#include <cstdio>

#include <fmt/format.h>

namespace game {

std::tm OfferClock::Now() {
    if (now) return now();
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::string OfferClock::Format(const std::tm& time) {
    return fmt::format("{:02}:{:02}:{:02} {:04}/{:02}/{:02}", time.tm_hour, time.tm_min, time.tm_sec,
                       time.tm_year + 1900, time.tm_mon + 1, time.tm_mday);
}

std::optional<std::tm> OfferClock::Parse(std::string_view text) {
    const std::string copy(text);
    int hour = 0, minute = 0, second = 0, year = 0, month = 0, day = 0;
    char rest = 0;
    // The trailing %c matches only when something follows the day and would make the count 7, so
    // short text and text with extra characters are both refused.
    if (std::sscanf(copy.c_str(), "%d:%d:%d %d/%d/%d%c", &hour, &minute, &second, &year, &month, &day, &rest) != 6) {
        return std::nullopt;
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60 || year < 1900 || month < 1 ||
        month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    std::tm time{};
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    return time;
}

long long OfferClock::SecondsBetween(const std::tm& from, const std::tm& to) {
    // Both as UTC: the difference of two wall-clock readings, free of the zone's daylight-saving rules.
    std::tm a = from;
    // timegm may normalise the struct it is given, so it works on copies.
    std::tm b = to;
    return static_cast<long long>(timegm(&b)) - static_cast<long long>(timegm(&a));
}

}  // namespace game
