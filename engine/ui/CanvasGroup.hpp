#pragma once
// Fades and switches off a whole UI subtree at once (popups fade in and out with it).

#include "engine/core/Behaviour.hpp"

namespace engine {

class CanvasGroup : public Behaviour {
  public:
    /// Multiplies the alpha of every graphic in the subtree, 0..1.
    float alpha() const { return alpha_; }
    void alpha(float value);
    /// False: the buttons in the subtree do not react (they show their disabled tint).
    bool interactable() const { return interactable_; }
    void interactable(bool value) { interactable_ = value; }
    /// False: the subtree's graphics are invisible to pointer raycasts (presses go to what lies below).
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void blocksRaycasts(bool value) { blocksRaycasts_ = value; }
    /// True: the groups above this one do not affect the subtree.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void ignoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

/// False when an enabled CanvasGroup on `object` or above it (up to one that ignores its parents) is not
/// interactable.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace engine
