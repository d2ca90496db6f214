// Checks the authored sound recipes: one for every effect the game plays, all valid, all rendering to clean clips.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/tools/SignalMeasures.hpp"
#include "tools/synth/RecipeLoader.hpp"
#include "tools/synth/Renderer.hpp"

namespace synth {
namespace {

namespace fs = std::filesystem;

// The effects the game loads by name ("Sounds/<name>").
const char* const kEffects[] = {"ui_click_next",
                                "ui_click_back",
                                "ui_victory",
                                "ui_gameover",
                                "ui_highscore",
                                "ui_show_popup",
                                "ui_use_weapon",
                                "ui_use_hat",
                                "ui_use_shield",
                                "ui_use_armor",
                                "ui_step_coin",
                                "ui_start_battle",
                                "sfx_support_morehp",
                                "sfx_support_freeze",
                                "sfx_support_shield",
                                "sfx_support_super_arrow",
                                "sfx_coin",
                                "sfx_throw_arrow",
                                "sfx_hit_body",
                                "sfx_headshot",
                                "sfx_axe",
                                "sfx_fireball",
                                "sfx_weapon_hit_weapon",
                                "sfx_weapon_hit_ground",
                                "sfx_soldier_die",
                                "sfx_ice_break",
                                "sfx_human_die",
                                "sfx_hit_enemy_ground",
                                "sfx_explosion",
                                "sfx_enemy_appear",
                                "sfx_body_blood_8",
                                "sfx_body_blood_7",
                                "sfx_body_blood_6",
                                "sfx_body_blood_5",
                                "sfx_body_blood_4",
                                "sfx_body_blood_3",
                                "sfx_body_blood_2",
                                "sfx_body_blood_1",
                                "sfx_hit_hat",
                                "sfx_hit_shield",
                                "sfx_drop_hat",
                                "sfx_drop_shield"};

// The environment variable wins when it is set and not empty; otherwise the folder fixed at build
// time is used. The check for an empty value keeps a blank setting from turning the path into a
// relative "sounds".
fs::path SoundsDir() {
    const char* env = std::getenv("SPEARSTAND_CONTENT_DIR");
    return fs::path(env && *env ? env : SPEARSTAND_CONTENT_DIR_DEFAULT) / "sounds";
}

std::vector<fs::path> RecipeFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(SoundsDir())) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no defined order, so sorting makes failures appear in the same
    // sequence on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// Uses EXPECT because ASSERT can't return from a function that yields a value. A bad file marks
// the test as failed and gives back a default Recipe, so the caller carries on with the other
// files.
Recipe LoadOrFail(const fs::path& file) {
    RecipeLoadResult result = LoadRecipeFile(file);
    EXPECT_TRUE(result.recipe) << testing::PrintToString(result.errors);
    return result.recipe.value_or(Recipe{});
}

// Loudness in windows of the given length, the shape of a clip over time.
std::vector<float> LoudnessProfile(const AudioBuffer& b, float windowSeconds) {
    std::vector<float> profile;
    // The samples of all channels lie in one sequence, so the window is scaled by the channel
    // count to cover the same time in each. It must come out above zero, or the loop below would
    // never advance.
    const auto window = static_cast<std::size_t>(windowSeconds * kSampleRate) * b.channels;
    // Only whole windows count: 250 samples with a window of 100 give two values, and the last 50
    // are left out.
    for (std::size_t i = 0; i + window <= b.samples.size(); i += window) {
        profile.push_back(test::Rms(std::span<const float>(b.samples).subspan(i, window)));
    }
    return profile;
}

TEST(ContentSounds, EveryEffectHasAValidRecipe) {
    for (const char* name : kEffects) {
        const fs::path file = SoundsDir() / (std::string(name) + ".json");
        ASSERT_TRUE(fs::exists(file)) << file;
        // The name written inside the recipe must match its file name, which catches a copied file
        // whose name field was not updated.
        EXPECT_EQ(LoadOrFail(file).name, name);
    }
}

TEST(ContentSounds, EveryRecipeInTheFolderIsValid) {
    const std::vector<fs::path> files = RecipeFiles();
    // The folder may hold more recipes than the effects listed above, and the loop checks those
    // too.
    EXPECT_GE(files.size(), std::size(kEffects));
    for (const fs::path& file : files) LoadOrFail(file);
}

TEST(ContentSounds, EffectsAreShortCleanAndLevelled) {
    int longOnes = 0;
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const Recipe recipe = LoadOrFail(SoundsDir() / (std::string(name) + ".json"));
        EXPECT_FALSE(recipe.loop);
        EXPECT_LE(recipe.lengthSeconds, 2.5f);
        // The comparison adds 0 or 1. A length of exactly 1.0 s doesn't count as long.
        longOnes += recipe.lengthSeconds > 1.0f;
        const AudioBuffer b = Render(recipe);
        const float peakDb = test::ToDb(test::Peak(b.samples));
        // As amplitudes, -0.9 dB is about 0.90 of full scale and -12 dB about 0.25, so a peak must
        // leave some headroom without being faint.
        EXPECT_LE(peakDb, -0.9f);
        EXPECT_GE(peakDb, -12.0f);
        // Guards against a clip that has one good peak but is otherwise nearly silent, which the
        // peak check alone would accept.
        EXPECT_GT(test::ToDb(test::Rms(b.samples)), -40.0f);
        // Sound starts at once: a late start reads as lag when the effect answers a tap or a hit.
        EXPECT_GT(test::Peak(std::span<const float>(b.samples).first(kSampleRate / 50 * b.channels)), 0.01f);
    }
    // Fanfares and the like may run longer; the rest are quick.
    EXPECT_LE(longOnes, 6);
}

// Renders all eight and compares each pair, 28 in total. A pair passes if it differs in at least
// one of loudness shape, brightness or length, so two hits may share any two of these.
TEST(ContentSounds, TheEightBloodHitsSoundDifferent) {
    std::vector<std::vector<float>> profiles;
    std::vector<float> brightness;
    std::vector<float> lengths;
    // File names count from 1 and the lists from 0, which is why the failure message adds one to
    // both indices.
    for (int i = 1; i <= 8; ++i) {
        const Recipe recipe = LoadOrFail(SoundsDir() / ("sfx_body_blood_" + std::to_string(i) + ".json"));
        const AudioBuffer b = Render(recipe);
        profiles.push_back(LoudnessProfile(b, 0.01f));
        brightness.push_back(test::ZeroCrossingHz(b.samples));
        lengths.push_back(recipe.lengthSeconds);
    }
    for (int a = 0; a < 8; ++a) {
        // Starting at a + 1 compares each pair once and never a sound with itself.
        for (int b = a + 1; b < 8; ++b) {
            const bool shape = test::Correlation(profiles[a], profiles[b]) < 0.9f;
            // Relative to the brighter of the two: 1000 Hz against 800 Hz differs by 200, above
            // the limit of 150, while 1000 against 900 is too close.
            const bool colour =
                std::fabs(brightness[a] - brightness[b]) > 0.15f * std::max(brightness[a], brightness[b]);
            const bool length = std::fabs(lengths[a] - lengths[b]) > 0.05f;
            EXPECT_TRUE(shape || colour || length) << "sfx_body_blood_" << a + 1 << " and _" << b + 1;
        }
    }
}

}  // namespace
}  // namespace synth
