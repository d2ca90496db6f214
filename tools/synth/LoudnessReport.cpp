/*
 * Turns levelled clips into CSV lines, reads such lines back, and builds a Markdown report from a
 * set of them. FormatEntry and ParseEntry share one layout of eight comma-separated fields and
 * must change together; both take category names from the same table. FormatReport sorts its
 * entries, writes a row for each while gathering minimum and maximum levels, then prints the
 * spreads and a closing comparison of impacts with clicks.
 */
#include "tools/synth/LoudnessReport.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include <fmt/format.h>

namespace synth {
namespace {

// Used for writing and for parsing, so renaming an entry makes lines already written with the old
// name fail to parse. A category without a row here prints as "?", which ParseEntry rejects.
constexpr std::pair<Category, std::string_view> kCategoryNames[] = {{Category::impact, "impact"},
                                                                    {Category::ui, "ui"},
                                                                    {Category::support, "support"},
                                                                    {Category::ambience, "ambience"},
                                                                    {Category::music, "music"}};

// The fields are views into line and live no longer than its text. Empty fields are kept, so
// "a,,b" gives three and an empty line gives one. There is no quoting: a comma inside a clip name
// would shift the fields after it.
std::vector<std::string_view> SplitCommas(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto comma = line.find(',');
        fields.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

bool ToFloat(std::string_view text, float& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must use up the whole field, so "1.5x" and an empty field both fail.
    return error == std::errc{} && end == text.data() + text.size();
}

// Starts inverted, so the first Add sets both ends, and high >= low doubles as the test that
// something was added. After a single Add(-18) both ends are -18 and the spread is 0.
struct Range {
    float low = 1e9f;
    float high = -1e9f;
    void Add(float v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    float Spread() const { return high >= low ? high - low : 0.0f; }
};

// The interface's clicks are the reference a battle's hits are heard against.
bool IsClick(const LoudnessEntry& entry) { return entry.name.rfind("ui_click_", 0) == 0; }

}  // namespace

std::string_view CategoryName(Category category) {
    for (const auto& [value, name] : kCategoryNames) {
        if (value == category) return name;
    }
    return "?";
}

std::optional<Category> CategoryFromName(std::string_view name) {
    for (const auto& [value, known] : kCategoryNames) {
        if (known == name) return value;
    }
    return std::nullopt;
}

// Values are rounded to two decimals, so a parsed entry can differ slightly from the one written.
// The measure is spelled "momentary" here, not "momentary max" as MeasureName has it, and
// ParseEntry accepts only this spelling.
std::string FormatEntry(const LoudnessEntry& e) {
    const Loudness& l = e.level.loudness;
    return fmt::format("{},{},{},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f}", e.name, CategoryName(e.category),
                       l.measure == Loudness::Measure::integrated ? "integrated" : "momentary", l.fullBandLufs,
                       l.highPassedLufs, l.truePeakDb, e.level.gainDb, e.level.shortfallLu);
}

std::optional<LoudnessEntry> ParseEntry(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    const std::vector<std::string_view> f = SplitCommas(line);
    // Too few or too many fields reject the line, as does an empty name; nothing is filled in from
    // defaults.
    if (f.size() != 8 || f[0].empty()) return std::nullopt;
    LoudnessEntry e;
    e.name = std::string(f[0]);
    const std::optional<Category> category = CategoryFromName(f[1]);
    if (!category) return std::nullopt;
    e.category = *category;
    Loudness& l = e.level.loudness;
    if (f[2] == "integrated") {
        l.measure = Loudness::Measure::integrated;
    } else if (f[2] == "momentary") {
        l.measure = Loudness::Measure::momentaryMax;
    } else {
        return std::nullopt;
    }
    if (!ToFloat(f[3], l.fullBandLufs) || !ToFloat(f[4], l.highPassedLufs) || !ToFloat(f[5], l.truePeakDb) ||
        !ToFloat(f[6], e.level.gainDb) || !ToFloat(f[7], e.level.shortfallLu)) {
        return std::nullopt;
    }
    return e;
}

// Takes the entries by value, so sorting leaves the caller's order alone. Sorting by category and
// then name makes the clip table independent of the order in which distinct clips were gathered.
std::string FormatReport(std::vector<LoudnessEntry> entries) {
    std::sort(entries.begin(), entries.end(), [](const LoudnessEntry& a, const LoudnessEntry& b) {
        return std::pair(a.category, a.name) < std::pair(b.category, b.name);
    });
    std::ostringstream out;
    out << fmt::format(
        "# Loudness of the rendered sounds\n\nEffects: loudest 400 ms (momentary max); music: "
        "integrated. \"300 Hz HP\" is the same measure through a {:.0f} Hz high-pass (a phone or "
        "laptop speaker). True-peak ceiling {:.1f} dBTP.\n\n",
        kSmallSpeakerHz, kTruePeakCeilingDb);
    out << "| clip | category | measure | LUFS | LUFS 300 Hz HP | true peak dBTP | gain dB | short of target LU |\n";
    out << "|---|---|---|---:|---:|---:|---:|---:|\n";
    // For each category, the full-band range comes first and the high-passed one second. A
    // category gets its entry when its first clip is added, so the second table lists only those
    // with clips, in the same order as the first.
    std::map<Category, std::pair<Range, Range>> spreads;
    Range clicks;
    Range impacts;
    for (const LoudnessEntry& e : entries) {
        const Loudness& l = e.level.loudness;
        out << fmt::format("| {} | {} | {} | {:.1f} | {:.1f} | {:.1f} | {:+.1f} | {:.1f} |\n", e.name,
                           CategoryName(e.category), MeasureName(l.measure), l.fullBandLufs, l.highPassedLufs,
                           l.truePeakDb, e.level.gainDb, e.level.shortfallLu);
        spreads[e.category].first.Add(l.fullBandLufs);
        spreads[e.category].second.Add(l.highPassedLufs);
        // Clicks are picked by name prefix and impacts by category, both on the high-passed level,
        // since the closing sentence compares them through the small speaker.
        if (IsClick(e)) clicks.Add(l.highPassedLufs);
        if (e.category == Category::impact) impacts.Add(l.highPassedLufs);
    }
    out << "\n| category | target LUFS | spread LU | spread LU 300 Hz HP |\n|---|---:|---:|---:|\n";
    for (const auto& [category, ranges] : spreads) {
        out << fmt::format("| {} | {:.1f} | {:.1f} | {:.1f} |\n", CategoryName(category), CategoryTargetLufs(category),
                           ranges.first.Spread(), ranges.second.Spread());
    }
    // Needs at least one click and one impact; an untouched Range would print its starting values
    // of 1e9 and -1e9.
    if (clicks.Spread() >= 0.0f && clicks.high >= clicks.low && impacts.high >= impacts.low) {
        // The widest gap between two ranges lies between opposite ends. With impacts from -20 to
        // -17 and clicks from -22 to -19, the candidates are |-20 + 19| = 1 and |-17 + 22| = 5, so
        // 5 is reported.
        const float worst = std::max(std::abs(impacts.low - clicks.high), std::abs(impacts.high - clicks.low));
        out << fmt::format(
            "\nThrough the 300 Hz high-pass the impacts lie {:.1f} to {:.1f} LUFS, the clicks {:.1f} "
            "to {:.1f} LUFS: at most {:.1f} LU apart.\n",
            impacts.low, impacts.high, clicks.low, clicks.high, worst);
    }
    return out.str();
}

}  // namespace synth
