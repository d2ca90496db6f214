/*
 * Finds states and parameters by name with linear searches and lists the clips in use; the indexes
 * returned are what conditions, transitions and Animator store instead of names.
 */
#include "engine/anim/AnimatorController.hpp"

#include <algorithm>

namespace engine {

int AnimatorLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

std::vector<const AnimationClip*> AnimatorController::Clips() const {
    std::vector<const AnimationClip*> out;
    for (const AnimatorLayer& layer : layers) {
        for (const AnimatorState& state : layer.states) {
            const AnimationClip* clip = state.clip.get();
            // States may share a clip; comparing pointers lists it once, while equal clips loaded
            // separately count as two.
            if (clip && std::find(out.begin(), out.end(), clip) == out.end()) out.push_back(clip);
        }
    }
    return out;
}

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    for (const AnimatorLayer& layer : layers) {
        const int index = layer.FindState(stateName);
        // Points into the controller, so it holds only while the lists stay unchanged.
        if (index >= 0) return &layer.states[static_cast<std::size_t>(index)];
    }
    return nullptr;
}

}  // namespace engine
