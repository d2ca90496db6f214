/*
 * Formats one battle's totals as text and as JSON from the same fields; both pair names with
 * counts by index, so the two arrays must keep the same order.
 */
#include "autoplay/BattleLine.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace autoplay {

namespace {

// N is deduced from both arrays, so lists of different lengths do not compile.
template <std::size_t N>
std::string Counts(const std::array<const char*, N>& kinds, const std::array<int, N>& counts) {
    std::string text;
    // The comma precedes each pair but the first: 5 and 2 give "body:5,headshot:2".
    for (std::size_t i = 0; i < N; ++i) text += fmt::format("{}{}:{}", i ? "," : "", kinds[i], counts[i]);
    return text;
}

template <std::size_t N>
nlohmann::ordered_json CountsJson(const std::array<const char*, N>& kinds, const std::array<int, N>& counts) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // A name listed twice would keep only its last count here, while the text shows both.
    for (std::size_t i = 0; i < N; ++i) object[kinds[i]] = counts[i];
    return object;
}

// Two decimals as the line shows them, so the report and the line never disagree on the time.
double Rounded(double seconds) { return std::stod(fmt::format("{:.2f}", seconds)); }

}  // namespace

std::string BattleLine::Text() const {
    // The mode is written unquoted, so a space in it would break the field apart.
    return fmt::format(
        "level={} mode={} seed={} result={} time={:.2f} score={} coins={} hp={}/{} throws={} hits={} "
        "supports={}",
        level, mode, seed, win ? "win" : "loss", timeSeconds, score, coins, hp, hpFull, throws, Counts(kHitKinds, hits),
        Counts(kSupportKinds, supports));
}

std::string BattleLine::Json() const {
    // Every inner pair starts with a string, which makes this an object rather than an array; the
    // ordered type keeps the keys as listed.
    const nlohmann::ordered_json object = {
        {"level", level},
        {"mode", mode},
        {"seed", seed},
        {"result", win ? "win" : "loss"},
        {"time", Rounded(timeSeconds)},
        {"score", score},
        {"coins", coins},
        {"hp", hp},
        {"hpFull", hpFull},
        {"throws", throws},
        {"hits", CountsJson(kHitKinds, hits)},
        {"supports", CountsJson(kSupportKinds, supports)},
    };
    // Without an indent argument the dump stays on one line; it throws if the mode is not valid
    // UTF-8.
    return object.dump();
}

}  // namespace autoplay
