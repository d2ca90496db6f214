// Feeds the catalogue loader arbitrary text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/CatalogueLoader.hpp"
#include "fuzz/content/LoaderCheck.hpp"

// Checks that parsing gives either a catalogue or errors, then also collects the sprite references
// of a loaded catalogue, so that a crash in that step shows up too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = game::CatalogueLoader::Parse(text, "catalogue.json");
    fuzzcheck::RecordOrErrors(result.catalogue != nullptr, result.errors, "catalogue.json");
    if (result.catalogue) game::CatalogueLoader::SpriteReferences(*result.catalogue);
    return 0;
}
