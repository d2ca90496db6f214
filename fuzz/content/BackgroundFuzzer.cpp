// Feeds the background loader arbitrary text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/background/BackgroundLoader.hpp"
#include "fuzz/content/LoaderCheck.hpp"

// Parses the raw bytes as one background file and aborts unless it gets either a background or
// errors that start with or carry that file's name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = game::BackgroundLoader::Parse(text, "bgs/bg_1.json");
    fuzzcheck::RecordOrErrors(result.background.has_value(), result.errors, "bgs/bg_1.json");
    return 0;
}
