// spearstand_synth: renders one sound recipe to a WAV file at build time.
//   spearstand_synth content/sounds/sfx_coin.json -o assets/sounds/sfx_coin.wav
//   spearstand_synth --check content/sounds/*.json

#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "tools/synth/Recipe.hpp"
#include "tools/synth/RecipeLoader.hpp"
#include "tools/synth/Renderer.hpp"
#include "tools/synth/WavWriter.hpp"

namespace {

bool IsSilent(const synth::AudioBuffer& buffer) {
    for (float s : buffer.samples) {
        if (s != 0.0f) return false;
    }
    return true;
}

int Check(const std::vector<std::string>& recipes) {
    int failures = 0;
    for (const std::string& path : recipes) {
        const synth::RecipeLoadResult result = synth::LoadRecipeFile(path);
        for (const std::string& line : result.errors) fmt::print(stderr, "{}\n", line);
        if (!result.recipe) ++failures;
    }
    return failures == 0 ? 0 : 1;
}

int RenderOne(const std::string& recipePath, const std::string& outputPath) {
    const synth::RecipeLoadResult result = synth::LoadRecipeFile(recipePath);
    for (const std::string& line : result.errors) fmt::print(stderr, "{}\n", line);
    if (!result.recipe) return 1;
    const synth::AudioBuffer buffer = synth::Render(*result.recipe);
    if (IsSilent(buffer)) {
        fmt::print(stderr, "{}: renders silence\n", recipePath);
        return 1;
    }
    std::string error;
    if (!synth::WriteWav(outputPath, buffer, error)) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders Spearstand sound recipes (JSON) to 16-bit PCM WAV at 44100 Hz"};
    std::vector<std::string> recipes;
    std::string output;
    bool checkOnly = false;
    app.add_option("recipes", recipes, "Recipe files")->required()->check(CLI::ExistingFile);
    app.add_option("-o,--output", output, "WAV file to write (one recipe only)");
    app.add_flag("--check", checkOnly, "Only validate the recipes");
    CLI11_PARSE(app, argc, argv);

    if (checkOnly) return Check(recipes);
    if (recipes.size() != 1 || output.empty()) {
        fmt::print(stderr, "spearstand_synth: rendering takes one recipe and -o FILE\n");
        return 2;
    }
    return RenderOne(recipes.front(), output);
}
