// Feeds the sprite loader arbitrary text. A sprite file may load some sprites and report others, so only the
// file name of each error and the tessellation of what loaded are checked.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/SpriteLibrary.hpp"
#include "fuzz/content/LoaderCheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = engine::SpriteLibrary::Parse(text, "content/sprites/hats.json");
    for (const std::string& error : result.errors) {
        if (!std::string_view(error).starts_with("content/sprites/hats.json")) {
            fuzzcheck::Fail("an error naming another file", error);
        }
    }
    for (const auto& sprite : result.sprites) {
        for (const auto& piece : sprite->pieces()) {
            if (piece.points.size() < 3) fuzzcheck::Fail("a piece of fewer than three points", sprite->name());
        }
    }
    return 0;
}
