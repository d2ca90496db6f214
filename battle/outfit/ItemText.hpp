#pragma once
// The small durability label over a character's head: the item's icon and "current/maximum", shown for 1.5 s
// after each hat or shield hit; a new hit restarts the 1.5 s. The label is a permanent child of the character
// (under its "item_text" anchor) and is only shown and hidden.

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

class HatData;
class ShieldData;

class ItemText : public engine::Behaviour {
  public:
    static constexpr float kShowSeconds = 1.5f;

    /// Builds a label object (shield and hat icons left of the text) under `parent` at its origin and returns
    /// its ItemText. The label starts shown; the character's Init hides it.
    static ItemText& Build(engine::GameObject& parent);

    engine::SpriteRenderer* m_sprRenderShield = nullptr;
    engine::SpriteRenderer* m_sprRenderHat = nullptr;
    engine::TextMesh* m_txtText = nullptr;
    engine::GameObject* _thisGameObject = nullptr;
    engine::Transform* _tranShield = nullptr;
    engine::Transform* _tranHat = nullptr;
    engine::Vector3 vLocalScale25{0.25f, 0.25f, 0.25f};
    engine::Vector3 vLocalScale50{0.5f, 0.5f, 0.5f};
    std::string strContent;

    void Awake() override;
    void OnDestroy() override;

    /// "2/3" with the shield's icon: durability left over the shield's full value.
    void Show(int _currentShield, const ShieldData& _shield);
    /// The same with the hat's icon and headshot protection.
    void Show(int _currentHat, const HatData& _hat);
    void Hide();

  private:
    void CacheComponents();
    void ShowFor(std::string text);
    void FaceTheCamera();
};

}  // namespace game
