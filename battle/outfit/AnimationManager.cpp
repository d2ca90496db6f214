/*
 * Plays named animations by driving the Animator's parameters and keeps a playing flag for each
 * entry. Awake finds the Animator; Start enables it and gives each entry its manager and clip
 * length, and until then Play does nothing. For a clip that does not loop, Play also starts a
 * coroutine on the manager that calls Stop after the clip's length.
 */
#include "battle/outfit/AnimationManager.hpp"

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"

namespace game {

std::vector<AnimationManager::UnitAni> AnimationManager::ListFor(const engine::AnimatorController& controller) {
    std::vector<UnitAni> list;
    for (const engine::AnimatorParameter& parameter : controller.parameters) {
        UnitAni entry;
        if (parameter.type == engine::AnimatorParameterType::Bool) {
            entry.eAniTyle = ANI_TYLE::_bool;
        } else if (parameter.type == engine::AnimatorParameterType::Trigger) {
            entry.eAniTyle = ANI_TYLE::_trigger;
        } else {
            continue;  // "speed" is driven by the characters directly
        }
        entry.strParameter = parameter.name;
        // Parameter and state are matched by name alone. Without such a state the entry has no
        // clip, hence no length and no timed stop.
        if (const engine::AnimatorState* state = controller.FindState(parameter.name)) entry.aniClip = state->clip;
        list.push_back(std::move(entry));
    }
    return list;
}

void AnimationManager::Awake() {
    if (!m_Animator) m_Animator = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void AnimationManager::Start() {
    Active(true);
    for (UnitAni& entry : LIST_ANIMATION) entry.Init(this);
}

void AnimationManager::OnDestroy() { m_Animator = nullptr; }

AnimationManager::UnitAni* AnimationManager::GetAnimation(std::string_view _id) {
    for (UnitAni& entry : LIST_ANIMATION) {
        if (entry.strParameter == _id) return &entry;
    }
    return nullptr;
}

void AnimationManager::Active(bool _active) {
    if (m_Animator) m_Animator->enabled(_active);
}

void AnimationManager::UnitAni::Init(AnimationManager* _animationManager) {
    _AnimationManager = _animationManager;
    fLength = aniClip ? aniClip->lengthSeconds : 0.0f;
}

void AnimationManager::UnitAni::Play() {
    if (!_AnimationManager) return;  // played before the manager started
    bIsPlaying = true;
    if (aniClip && !aniClip->loop) {
        // With a clip of 0.5 s played again after 0.3 s, the stop comes at 0.8 s instead of 0.5 s.
        if (pendingStop_.running()) _AnimationManager->StopCoroutine(pendingStop_);
        pendingStop_ = _AnimationManager->StartCoroutine(IeStop(fLength));
    }
    engine::Animator* animator = _AnimationManager->m_Animator;
    // Tested only now, so without an Animator the playing flag and the timed stop still work.
    if (!animator) return;
    if (eAniTyle == ANI_TYLE::_trigger) {
        animator->SetTrigger(strParameter);
    } else {
        animator->SetBool(strParameter, true);
    }
}

engine::Routine AnimationManager::UnitAni::IeStop(float _time) {
    co_await engine::WaitForSeconds{_time};
    Stop();
}

// A trigger holds no value to clear, so for such an entry only the flag changes.
void AnimationManager::UnitAni::Stop() {
    if (eAniTyle == ANI_TYLE::_bool && _AnimationManager && _AnimationManager->m_Animator) {
        _AnimationManager->m_Animator->SetBool(strParameter, false);
    }
    bIsPlaying = false;
}

}  // namespace game
