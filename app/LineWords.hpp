#pragma once
// The words of one line of the run-mode text files (input scripts and session recordings), and numbers read from
// them exactly: a word must be the whole number, and a floating-point one must be finite.

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace spearstand {

/// The words of `line`, split at spaces and tabs; views into `line`.
inline std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

/// True when the whole of `word` is a number of that type (finite, for floating point).
template <class Number>
bool ReadNumber(std::string_view word, Number& value) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return false;
    if constexpr (std::is_floating_point_v<Number>) return std::isfinite(value);
    return true;
}

}  // namespace spearstand
