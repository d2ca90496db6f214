/*
 * Maps the update mode to one of the runtime's two frame times; anything but UnscaledTime gets
 * game time.
 */
#include "engine/anim/AnimationUpdateMode.hpp"

#include "engine/core/Runtime.hpp"

namespace engine {

float AnimationDeltaTime(const GameObject& object, AnimationUpdateMode mode) {
    const Runtime& runtime = object.runtime();
    return mode == AnimationUpdateMode::UnscaledTime ? runtime.unscaledDeltaTime() : runtime.deltaTime();
}

}  // namespace engine
