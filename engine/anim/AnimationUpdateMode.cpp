#include "engine/anim/AnimationUpdateMode.h"

#include "engine/core/Runtime.h"

namespace engine {

float AnimationDeltaTime(const GameObject& object, AnimationUpdateMode mode) {
  const Runtime& runtime = object.runtime();
  return mode == AnimationUpdateMode::UnscaledTime ? runtime.unscaledDeltaTime() : runtime.deltaTime();
}

}  // namespace engine
