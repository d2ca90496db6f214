#pragma once
// What one autoplayed battle came to, and the two ways it is written: the stdout line of `key=value` fields
// (single spaces, always in the same order) and one JSON object of the same values for --report.

#include <array>
#include <cstdint>
#include <string>

namespace autoplay {

struct BattleLine {
    /// The hit kinds in the order they are written.
    static constexpr std::array<const char*, 6> kHitKinds{"body", "headshot", "hat", "shield", "weapon", "fireball"};
    /// The supports in the order they are written, by their names in the save file.
    static constexpr std::array<const char*, 4> kSupportKinds{"supper_arrow", "freeze", "more_hp", "shield"};

    int level = 0;
    std::string mode = "campain";
    std::uint64_t seed = 0;
    bool win = false;
    /// Game seconds from the battle's start to its end.
    double timeSeconds = 0.0;
    int score = 0;
    /// Coins this battle brought (the victory's gift; 0 for a loss).
    int coins = 0;
    int hp = 0;
    int hpFull = 0;
    int throws = 0;
    std::array<int, kHitKinds.size()> hits{};
    std::array<int, kSupportKinds.size()> supports{};

    /// `level=3 mode=campain seed=7 result=win time=41.27 score=120 coins=24 hp=80/100 throws=14
    /// hits=body:5,headshot:2,... supports=supper_arrow:0,...`, without a line end.
    std::string Text() const;
    /// The same values as one JSON object on one line, without a line end; hits and supports as objects.
    std::string Json() const;
};

}  // namespace autoplay
