#pragma once
// The game's clips and controllers by name, read from content/animations/ (clips) and
// content/animations/controllers/ (controllers) on first use and kept until ClearCache. A file that fails to
// load is logged once, message by message, and then reads as empty.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimatorController.hpp"

namespace engine {

class AnimationLibrary {
  public:
    /// "throw" reads animations/throw.json; empty when it is missing or broken.
    static std::shared_ptr<const AnimationClip> Clip(std::string_view name);
    /// "player" reads animations/controllers/player.json, with its clips through Clip().
    static std::shared_ptr<const AnimatorController> Controller(std::string_view name);

    /// Application::contentPath()/"animations" unless set here (tests).
    static std::filesystem::path folder();
    static void folder(std::filesystem::path path);
    /// Forgets every loaded asset and failure; Animators keep the ones they hold.
    static void ClearCache();
};

}  // namespace engine
