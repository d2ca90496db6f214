// Feeds the projectile template loader arbitrary text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/weapon/ProjectileLoader.hpp"
#include "fuzz/content/LoaderCheck.hpp"

// Counts a non-empty template list as loaded, so one reported error beside templates that did load
// already breaks the promise and aborts the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = game::ProjectileLoader::Parse(text, "projectiles/projectiles.json");
    fuzzcheck::RecordOrErrors(!result.templates.empty(), result.errors, "projectiles/projectiles.json");
    return 0;
}
