// Feeds the animator controller loader arbitrary text. Every plain clip name resolves to one small clip, so the
// fuzzer explores the controller's own rules rather than the file system.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/anim/AnimationLoader.hpp"
#include "fuzz/content/LoaderCheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto clip = [] {
        auto made = std::make_shared<engine::AnimationClip>();
        made->name = "idle";
        made->lengthSeconds = 1.0f;
        return std::shared_ptr<const engine::AnimationClip>(std::move(made));
    }();
    const engine::ClipResolver resolver = [](std::string_view name, std::vector<std::string>&) {
        return name == "missing" ? nullptr : clip;
    };
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = engine::AnimationLoader::ParseController(text, "controllers/archer.json", "archer", resolver);
    fuzzcheck::RecordOrErrors(result.ok(), result.errors, "controllers/archer.json");
    return 0;
}
