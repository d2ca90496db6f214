/*
 * Checks the text forms of loudness results: the one-line record of a clip, which must survive
 * being written and parsed again, and the table built from many clips. Entry supplies the inputs
 * for the round trip and for the report, while the refusal test feeds handwritten lines straight
 * to the parser.
 */
#include "tools/synth/LoudnessReport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace synth {
namespace {

using testing::HasSubstr;

// The figures that do not vary are binary fractions such as 3.25 and 0.5. The measure is set for
// music alone; other categories keep the default, which the report prints as "momentary max".
LoudnessEntry Entry(std::string name, Category category, float full, float highPassed) {
    LoudnessEntry e;
    e.name = std::move(name);
    e.category = category;
    e.level.loudness.fullBandLufs = full;
    e.level.loudness.highPassedLufs = highPassed;
    e.level.loudness.truePeakDb = -1.5f;
    e.level.gainDb = 3.25f;
    e.level.shortfallLu = 0.5f;
    if (category == Category::music) e.level.loudness.measure = Loudness::Measure::integrated;
    return e;
}

TEST(LoudnessReport, AnEntryReadsBackAsWritten) {
    for (const LoudnessEntry& e : {Entry("sfx_axe", Category::impact, -17.25f, -19.5f),
                                   Entry("music_menu_1", Category::music, -19.0f, -21.0f)}) {
        // The added newline makes sure a line end after the last field does not spoil the parse.
        const std::optional<LoudnessEntry> back = ParseEntry(FormatEntry(e) + "\n");
        ASSERT_TRUE(back) << FormatEntry(e);
        EXPECT_EQ(back->name, e.name);
        EXPECT_EQ(back->category, e.category);
        EXPECT_EQ(back->level.loudness.measure, e.level.loudness.measure);
        EXPECT_FLOAT_EQ(back->level.loudness.fullBandLufs, e.level.loudness.fullBandLufs);
        EXPECT_FLOAT_EQ(back->level.loudness.highPassedLufs, e.level.loudness.highPassedLufs);
        EXPECT_FLOAT_EQ(back->level.gainDb, e.level.gainDb);
        EXPECT_FLOAT_EQ(back->level.shortfallLu, e.level.shortfallLu);
    }
}

TEST(LoudnessReport, LinesThatAreNotEntriesAreRefused) {
    // A valid line has exactly eight fields: name, category, measure and five numbers. These cases
    // have too few or too many, an unknown category or measure, a number with a unit stuck to it,
    // or an empty name.
    for (const char* line :
         {"", "sfx_axe", "sfx_axe,impact,momentary,-17,-19,-1,3", "sfx_axe,loud,momentary,-17,-19,-1,3,0",
          "sfx_axe,impact,peak,-17,-19,-1,3,0", "sfx_axe,impact,momentary,-17dB,-19,-1,3,0",
          ",impact,momentary,-17,-19,-1,3,0", "sfx_axe,impact,momentary,-17,-19,-1,3,0,extra"}) {
        EXPECT_FALSE(ParseEntry(line)) << line;
    }
}

// The table lists every clip, and each category's spread is that of its clips, full band and high-passed.
TEST(LoudnessReport, TheReportListsEveryClipAndEachCategorysSpread) {
    const std::string report = FormatReport(
        {Entry("sfx_axe", Category::impact, -17.0f, -20.0f), Entry("sfx_hit_body", Category::impact, -19.0f, -23.5f),
         Entry("ui_click_next", Category::ui, -19.0f, -19.5f), Entry("ui_click_back", Category::ui, -19.5f, -20.0f)});
    EXPECT_THAT(report, HasSubstr("| sfx_axe | impact | momentary max | -17.0 | -20.0 |"));
    EXPECT_THAT(report, HasSubstr("| sfx_hit_body | impact |"));
    EXPECT_THAT(report, HasSubstr("| ui_click_back | ui |"));
    // The last two columns are the spreads: -17 to -19 is 2.0 full band, and -20 to -23.5 is 3.5
    // high-passed.
    EXPECT_THAT(report, HasSubstr("| impact | -18.5 | 2.0 | 3.5 |"));
    EXPECT_THAT(report, HasSubstr("| ui | -19.0 | 0.5 | 0.5 |"));
    // Impacts -23.5..-20 against clicks -20..-19.5 through the small speaker: 4 LU apart at the most.
    EXPECT_THAT(report, HasSubstr("at most 4.0 LU apart"));
}

}  // namespace
}  // namespace synth
