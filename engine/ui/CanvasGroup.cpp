/*
 * Clamps a group's alpha and, by climbing from an object through its ancestors, finds whether the
 * enabled groups there permit interaction.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

void CanvasGroup::alpha(float value) { alpha_ = Clamp01(value); }

bool GroupsAllowInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            // Tested before ignoreParentGroups(), so a group that sets both still blocks.
            if (!group->interactable()) return false;
            if (group->ignoreParentGroups()) return true;
        }
    }
    return true;
}

}  // namespace engine
