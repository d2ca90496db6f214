#pragma once
// The build's loudness report: every rendered clip writes one line (LoudnessEntry) beside its WAV, and the report
// gathers them into a table per category with the spread of each, so a level out of line shows in review.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/synth/Leveller.hpp"

namespace synth {

struct LoudnessEntry {
    std::string name;
    Category category = Category::ui;
    LevelResult level;
};

std::string_view CategoryName(Category category);
std::optional<Category> CategoryFromName(std::string_view name);

/// One CSV line (no header, no newline): name,category,measure,full LUFS,high-passed LUFS,true peak dBTP,gain dB,
/// shortfall LU.
std::string FormatEntry(const LoudnessEntry& entry);
/// The inverse of FormatEntry; empty for a line that is not one.
std::optional<LoudnessEntry> ParseEntry(std::string_view line);

/// Markdown: the table of clips by category and name, then each category's spread (full band and high-passed)
/// and how far the impacts sit from the interface clicks through the small speaker.
std::string FormatReport(std::vector<LoudnessEntry> entries);

}  // namespace synth
