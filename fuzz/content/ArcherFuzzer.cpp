// Feeds the archer walk loader arbitrary text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/enemy/ArcherTemplateLoader.hpp"
#include "fuzz/content/LoaderCheck.hpp"

// Counts a non-empty template list as loaded, so input that yields no templates must come with an
// error and input that yields some with none.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = game::ArcherTemplateLoader::Parse(text, "enemies/archers.json");
    fuzzcheck::RecordOrErrors(!result.templates.empty(), result.errors, "enemies/archers.json");
    return 0;
}
