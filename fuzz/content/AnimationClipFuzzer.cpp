// Feeds the animation clip loader arbitrary text, and samples every curve of what loads.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/AnimationLoader.hpp"
#include "fuzz/content/LoaderCheck.hpp"

// Parses the input as a clip under a fixed file name, aborts if the loader breaks the
// record-or-errors rule, then evaluates each track's curve along the clip.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = engine::AnimationLoader::ParseClip(text, "animations/throw.json", "throw");
    fuzzcheck::RecordOrErrors(result.ok(), result.errors, "animations/throw.json");
    if (result.value) {
        for (const auto& track : result.value->tracks) {
            // Steps by a quarter of the length: a 2 second clip is sampled at 0, 0.5, 1, 1.5 and
            // 2.
            for (float t = 0.0f; t <= result.value->lengthSeconds; t += result.value->lengthSeconds / 4.0f) {
                track.curve.Evaluate(t);
            }
        }
    }
    return 0;
}
