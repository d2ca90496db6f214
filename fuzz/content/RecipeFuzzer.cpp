// Feeds the sound-recipe loader arbitrary text. Only loading is fuzzed: rendering a recipe takes seconds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/content/LoaderCheck.hpp"
#include "tools/synth/RecipeLoader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = synth::ParseRecipe(text, "sounds/sfx_coin.json");
    fuzzcheck::RecordOrErrors(result.recipe.has_value(), result.errors, "sounds/sfx_coin.json");
    return 0;
}
