#pragma once
// Reads and validates sound recipes. Every problem is reported, each naming the file and the field
// ("content/sounds/sfx_coin.json: voices[1].envelope.attack: missing"); a recipe with any problem is not returned.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/synth/Recipe.hpp"

namespace synth {

struct RecipeLoadResult {
    std::optional<Recipe> recipe;
    std::vector<std::string> errors;
};

/// The recipe's name is the file's stem.
RecipeLoadResult LoadRecipeFile(const std::filesystem::path& file);
/// sourceName is used in error lines and, by its stem, as the recipe's name.
RecipeLoadResult ParseRecipe(std::string_view jsonText, const std::string& sourceName);

}  // namespace synth
