/*
 * Splits the text at its first dash and reads each side as a plain whole number, then checks the
 * lower bound and the order. A range that is returned therefore holds 1 <= first <= last.
 */
#include "autoplay/LevelRange.hpp"

#include <charconv>
#include <system_error>

namespace autoplay {

namespace {

// Digits only, so that "+3", " 3" or "3x" are refused rather than read as 3.
bool ReadLevel(std::string_view word, int& level) {
    // from_chars accepts a leading minus, so the first character must be a digit: "3--4" leaves
    // "-4" as the last word and is refused here.
    if (word.empty() || word.front() < '0' || word.front() > '9') return false;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), level);
    return ec == std::errc() && end == word.data() + word.size();
}

}  // namespace

std::optional<LevelRange> LevelRange::Parse(std::string_view text, std::string& error) {
    const std::string shown = "'" + std::string(text) + "'";
    const std::size_t dash = text.find('-');
    const std::string_view firstWord = text.substr(0, dash);
    // Without a dash the first word is the whole text, so "7" gives 7 to 7.
    const std::string_view lastWord = dash == std::string_view::npos ? firstWord : text.substr(dash + 1);
    LevelRange range;
    if (!ReadLevel(firstWord, range.first) || !ReadLevel(lastWord, range.last)) {
        error = "expected levels as A-B or A (whole numbers from 1), got " + shown;
        return std::nullopt;
    }
    if (range.first < 1) {
        error = "levels start at 1, got " + shown;
        return std::nullopt;
    }
    if (range.last < range.first) {
        error = "the last level comes before the first in " + shown;
        return std::nullopt;
    }
    return range;
}

}  // namespace autoplay
