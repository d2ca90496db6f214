// Feeds the character rig loader arbitrary text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/rig/CharacterRigLoader.hpp"
#include "fuzz/content/LoaderCheck.hpp"

// Takes a null rig to mean that nothing loaded, and aborts if a rig comes with errors or if a null
// rig comes without one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = game::CharacterRigLoader::Parse(text, "characters/archer.json");
    fuzzcheck::RecordOrErrors(result.rig != nullptr, result.errors, "characters/archer.json");
    return 0;
}
