// spearstand_score: renders one score of content/music through FluidSynth to a levelled WAV loop at build time.
//   spearstand_score content/music/music_menu_1.json --soundfont TimGM6mb.sf2 -o music_menu_1.wav
//       --loudness music_menu_1.csv
//   spearstand_score --check content/music/*.json

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "tools/score/ScoreLoader.hpp"
#include "tools/score/ScoreRenderer.hpp"
#include "tools/synth/Leveller.hpp"
#include "tools/synth/LoudnessReport.hpp"
#include "tools/synth/WavWriter.hpp"

namespace {

// Goes on after a refused score, so one run reports the problems of all the files. The result is
// the exit code: 0 when every score loaded, otherwise 1.
int Check(const std::vector<std::string>& files) {
    int failures = 0;
    for (const std::string& path : files) {
        const score::ScoreLoadResult result = score::LoadScoreFile(path);
        for (const std::string& line : result.errors) fmt::print(stderr, "{}\n", line);
        // Adds 1 when the optional is empty, that is, when the score was refused.
        failures += !result.score;
    }
    return failures == 0 ? 0 : 1;
}

// Takes one score from file to WAV and returns the exit code. Each stage needs the one before it,
// and the first failure prints its message and ends with 1.
int RenderOne(const std::string& scorePath, const std::string& soundfont, const std::string& output,
              const std::string& loudnessPath) {
    const score::ScoreLoadResult result = score::LoadScoreFile(scorePath);
    for (const std::string& line : result.errors) fmt::print(stderr, "{}\n", line);
    if (!result.score) return 1;
    std::string error;
    std::optional<synth::AudioBuffer> buffer = score::RenderScore(*result.score, soundfont, error);
    if (!buffer) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    const synth::LevelResult level = synth::Level(*buffer, synth::Category::music, result.score->loudnessOffsetLu);
    // Tested before the WAV is written, so a score that renders to silence fails without writing
    // any output. Such a score can be valid, for example when its patterns hold nothing but rests.
    if (level.loudness.fullBandLufs <= -69.0f) {
        fmt::print(stderr, "{}: renders silence\n", scorePath);
        return 1;
    }
    if (!synth::WriteWav(output, *buffer, error)) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    // The loudness line is optional, and the WAV is already written by this point.
    if (loudnessPath.empty()) return 0;
    std::ofstream line(loudnessPath, std::ios::binary | std::ios::trunc);
    line << synth::FormatEntry({result.score->name, synth::Category::music, level}) << '\n';
    line.close();
    // Tested after close, so a failed open, write or final flush all show up in this single check.
    if (line) return 0;
    fmt::print(stderr, "{}: cannot be written\n", loudnessPath);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders Spearstand scores (JSON) through FluidSynth to 16-bit stereo WAV loops at 44100 Hz"};
    std::vector<std::string> scores;
    std::string soundfont;
    std::string output;
    std::string loudness;
    bool checkOnly = false;
    app.add_option("scores", scores, "Score files")->required()->check(CLI::ExistingFile);
    app.add_option("--soundfont", soundfont, "General MIDI soundfont (.sf2)");
    app.add_option("-o,--output", output, "WAV file to write (one score only)");
    app.add_option("--loudness", loudness, "Also write the loop's loudness line (CSV) here");
    app.add_flag("--check", checkOnly, "Only validate the scores");
    CLI11_PARSE(app, argc, argv);

    // Comes before the checks on the rendering options, since validating takes any number of
    // scores and needs neither a soundfont nor an output.
    if (checkOnly) return Check(scores);
    // These options are not marked as required in the parser because --check does without them.
    // Wrong usage returns 2, apart from the 1 of a failed render.
    if (scores.size() != 1 || output.empty() || soundfont.empty()) {
        fmt::print(stderr, "spearstand_score: rendering takes one score, --soundfont FILE and -o FILE\n");
        return 2;
    }
    return RenderOne(scores.front(), soundfont, output, loudness);
}
