#pragma once
// Which clock drives an Animator or Animation.

namespace engine {

class GameObject;

enum class AnimationUpdateMode {
    Normal,        // game time: stands still while the time scale is 0
    UnscaledTime,  // real frame time: popups that animate while the game is paused
};

/// This frame's seconds for an animation on `object`, read from the object's own runtime.
float AnimationDeltaTime(const GameObject& object, AnimationUpdateMode mode);

}  // namespace engine
