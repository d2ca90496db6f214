#pragma once
// A character's animations by name ("hit", "attack", "throw", "invincible"), played through the parameters of
// the rig's Animator: a bool parameter is set to play and cleared to stop, a trigger is fired to play. A clip
// that does not loop is stopped after its length; a looping one plays until Stop.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Animator;
class AnimationClip;
class AnimatorController;
}  // namespace engine

namespace game {

class AnimationManager : public engine::Behaviour {
  public:
    enum class ANI_TYLE : std::int32_t { _bool = 0, _trigger = 1 };

    struct UnitAni {
        ANI_TYLE eAniTyle = ANI_TYLE::_trigger;
        /// The animation's name and the animator parameter it drives.
        std::string strParameter;
        /// For its length and looping flag; without a clip the animation plays until Stop.
        std::shared_ptr<const engine::AnimationClip> aniClip;
        float fLength = 0.0f;
        bool bIsPlaying = false;
        AnimationManager* _AnimationManager = nullptr;

        void Init(AnimationManager* _animationManager);
        void Play();
        void Stop();
        engine::Routine IeStop(float _time);

      private:
        // A replay restarts the countdown instead of being cut short by the previous one.
        engine::RoutineHandle pendingStop_;
    };

    /// One entry per bool or trigger parameter of the controller, with the clip of the state of the same name.
    static std::vector<UnitAni> ListFor(const engine::AnimatorController& controller);

    /// The rig's Animator (found on a child when not set).
    engine::Animator* m_Animator = nullptr;
    /// Set in the template; entries must not be added or removed while one is playing.
    std::vector<UnitAni> LIST_ANIMATION;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The first entry named `_id`, or nullptr.
    UnitAni* GetAnimation(std::string_view _id);
    void Active(bool _active);
};

}  // namespace game
