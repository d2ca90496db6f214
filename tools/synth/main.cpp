// spearstand_synth: renders one sound recipe to a WAV file at build time.
//   spearstand_synth content/sounds/sfx_coin.json -o assets/sounds/sfx_coin.wav
//   spearstand_synth --check content/sounds/*.json
//   spearstand_synth content/sounds/sfx_coin.json -o sfx_coin.wav --loudness sfx_coin.loudness.csv
//   spearstand_synth --report assets/sounds/loudness.md assets/sounds/*.loudness.csv

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "tools/synth/LoudnessReport.hpp"
#include "tools/synth/Recipe.hpp"
#include "tools/synth/RecipeLoader.hpp"
#include "tools/synth/Renderer.hpp"
#include "tools/synth/WavWriter.hpp"

namespace {

// Compares exactly with zero, so even a very faint clip passes as sound; an empty buffer counts as
// silent.
bool IsSilent(const synth::AudioBuffer& buffer) {
    for (float s : buffer.samples) {
        if (s != 0.0f) return false;
    }
    return true;
}

// Goes through all the recipes even after a failure, so one run prints the errors of every file.
// The exit code is 1 when at least one gave no recipe.
int Check(const std::vector<std::string>& recipes) {
    int failures = 0;
    for (const std::string& path : recipes) {
        const synth::RecipeLoadResult result = synth::LoadRecipeFile(path);
        for (const std::string& line : result.errors) fmt::print(stderr, "{}\n", line);
        if (!result.recipe) ++failures;
    }
    return failures == 0 ? 0 : 1;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the buffered text, so a write that fails only at that point,
    // as on a full disk, is still noticed.
    out.close();
    if (out) return true;
    fmt::print(stderr, "{}: cannot be written\n", path);
    return false;
}

// Gathers the per-clip loudness lines into the build's report; a line that does not read is an error, so the
// report never silently leaves a clip out.
int Report(const std::string& reportPath, const std::vector<std::string>& lineFiles) {
    std::vector<synth::LoudnessEntry> entries;
    for (const std::string& path : lineFiles) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        // Takes the whole file as one entry, since each clip has its own loudness file.
        text << in.rdbuf();
        const std::optional<synth::LoudnessEntry> entry = synth::ParseEntry(text.str());
        // A file that could not be opened leaves the stream in a failed state, so it is reported
        // in the same way as unreadable text. Returning here means the report is not written at
        // all.
        if (!in || !entry) {
            fmt::print(stderr, "{}: not a loudness line\n", path);
            return 1;
        }
        entries.push_back(*entry);
    }
    return WriteText(reportPath, synth::FormatReport(std::move(entries))) ? 0 : 1;
}

// Runs the whole path for one clip: load, render, refuse silence, write the WAV, then the loudness
// line if asked for. Each step returns 1 on failure, so later outputs are not started.
int RenderOne(const std::string& recipePath, const std::string& outputPath, const std::string& loudnessPath) {
    const synth::RecipeLoadResult result = synth::LoadRecipeFile(recipePath);
    for (const std::string& line : result.errors) fmt::print(stderr, "{}\n", line);
    if (!result.recipe) return 1;
    synth::LevelResult level;
    const synth::AudioBuffer buffer = synth::Render(*result.recipe, &level);
    // Tested before anything is written, so a silent recipe produces no new file and the build
    // stops at it.
    if (IsSilent(buffer)) {
        fmt::print(stderr, "{}: renders silence\n", recipePath);
        return 1;
    }
    std::string error;
    if (!synth::WriteWav(outputPath, buffer, error)) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    // The WAV is already in place by now; a failure to write the loudness line still returns 1 but
    // leaves the clip there.
    if (loudnessPath.empty()) return 0;
    const synth::LoudnessEntry entry{result.recipe->name, result.recipe->category, level};
    return WriteText(loudnessPath, synth::FormatEntry(entry) + "\n") ? 0 : 1;
}

}  // namespace

// Exit codes are 0 for success, 1 when a recipe, clip or report fails, and 2 for a wrong
// combination of arguments; the parser returns its own codes for options it rejects.
int main(int argc, char** argv) {
    CLI::App app{"Renders Spearstand sound recipes (JSON) to 16-bit PCM WAV at 44100 Hz"};
    std::vector<std::string> recipes;
    std::string output;
    std::string loudness;
    std::string report;
    bool checkOnly = false;
    // The same positional list serves all modes: recipes to check, one recipe to render, or
    // loudness files for the report. Each path must exist, or parsing fails before any work
    // begins.
    app.add_option("recipes", recipes, "Recipe files (with --report: loudness lines)")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("-o,--output", output, "WAV file to write (one recipe only)");
    app.add_option("--loudness", loudness, "Also write the clip's loudness line (CSV) here");
    app.add_option("--report", report, "Gather loudness lines into this Markdown report");
    app.add_flag("--check", checkOnly, "Only validate the recipes");
    CLI11_PARSE(app, argc, argv);

    // The order sets the precedence: --check wins over --report, and with either of them -o and
    // --loudness are ignored.
    if (checkOnly) return Check(recipes);
    if (!report.empty()) return Report(report, recipes);
    if (recipes.size() != 1 || output.empty()) {
        fmt::print(stderr, "spearstand_synth: rendering takes one recipe and -o FILE\n");
        return 2;
    }
    return RenderOne(recipes.front(), output, loudness);
}
