#pragma once
// The levels an autoplay run plays, as written on the command line: "A-B" (both ends included) or one number.

#include <optional>
#include <string>
#include <string_view>

namespace autoplay {

struct LevelRange {
    int first = 1;
    int last = 10;

    int count() const { return last - first + 1; }
    bool operator==(const LevelRange&) const = default;

    /// "A-B" with 1 <= A <= B, or "A" for A-A. Nothing, with the reason in `error` (one line naming the fault),
    /// for anything else: a missing or extra part, a sign, a zero, a range that runs backwards, a number past int.
    static std::optional<LevelRange> Parse(std::string_view text, std::string& error);
};

}  // namespace autoplay
