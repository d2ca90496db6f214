/*
 * Shows a message panel, then plays its hide clip and deactivates it, about 1.85 real seconds
 * after the latest Show. Waiting in real time keeps the routine in step with an animator that runs
 * unscaled.
 */
#include "tests/sandbox/SandboxToast.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"

namespace spearstand::sandbox {
namespace {
constexpr float kHideClipSeconds = 0.25f;  // popup_hide's length
}

void SandboxToast::Show(std::string_view message) {
    if (label_) label_->text(message);
    // Without this, the routine of an earlier message would hide the new one too soon.
    StopAllCoroutines();
    if (gameObject().activeSelf()) {
        if (auto* animator = GetComponent<engine::Animator>()) animator->Play("show");
    } else {
        gameObject().SetActive(true);  // the animator starts over in its "show" state
    }
    StartCoroutine(IeShowThenHide());
}

engine::Routine SandboxToast::IeShowThenHide() {
    co_await engine::WaitForSecondsRealtime{kShownSeconds};
    if (auto* animator = GetComponent<engine::Animator>()) animator->Play("hide");
    co_await engine::WaitForSecondsRealtime{kHideClipSeconds};
    gameObject().SetActive(false);
}

}  // namespace spearstand::sandbox
