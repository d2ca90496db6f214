#pragma once
// The wall clock of the menu's video offer, as text that survives restarts in the "offerTime" preference:
// "HH:MM:SS YYYY/MM/DD" in local time. Tests replace `now`.

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct OfferClock {
    /// The local date and time; empty means the device's clock.
    static inline std::function<std::tm()> now;

    static std::tm Now();
    static std::string Format(const std::tm& time);
    /// Nothing for text that is not a date and time in that pattern.
    static std::optional<std::tm> Parse(std::string_view text);
    /// Seconds from `from` to `to`, both read as wall-clock times of one zone.
    static long long SecondsBetween(const std::tm& from, const std::tm& to);
};

}  // namespace game
