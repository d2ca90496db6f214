#include "tests/sandbox/SandboxToast.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace spearstand::sandbox {
namespace {
constexpr float kHideClipSeconds = 0.25f;  // popup_hide's length
}

void SandboxToast::Show(std::string_view message) {
    if (label_) label_->text(message);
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
