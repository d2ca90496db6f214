#pragma once
// The menu's preview of the player: the real player figure wearing the equipped weapon, shield, hat, armor and
// cloak, throwing every 6 s (first after 3 s). It is never hidden, only parked out of view. Lives on the
// figure's root beside its CharacterRigInstance and AnimationManager; the renderers are the rig's anchors
// unless set before Awake. While enabled it listens to OnChangeOutfit.

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class CharacterInMenu : public engine::Behaviour {
  public:
    static constexpr float kFirstThrowSeconds = 3.0f;
    static constexpr float kThrowEverySeconds = 6.0f;

    /// World position when created; where Active(true) puts the preview back.
    engine::Vector3 vOriginalPos{};
    engine::Ref<engine::SpriteRenderer> _shield;
    engine::Ref<engine::SpriteRenderer> _hat;
    engine::Ref<engine::SpriteRenderer> _weapon;
    engine::Ref<engine::SpriteRenderer> _armor;
    engine::Ref<engine::SpriteRenderer> _cloak;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Clears the five images and draws what the player record has equipped; an empty slot stays empty.
    void HandleChangeOutfit();
    void PlayAnimationThrow();
    /// true: back at vOriginalPos; false: parked at (1000, 1000, 1000).
    void Active(bool _active);
};

}  // namespace game
