#pragma once
// Pointer input for on-screen buttons that need more than a click: a single click, a double click and a long
// press each raise their own event list, the target object shows a pressed look (shrink, tint or another
// sprite), and a disabled switch with its own look makes the button ignore all input. Timing runs on the
// scaled frame time, so nothing is reported while game time is stopped (a popup pausing the battle).

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/UiEvent.hpp"
#include "frontend/SceneLinks.hpp"

namespace engine {
class Image;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class buttonExtension : public engine::Behaviour,
                        public DisabledLook,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerClickHandler {
  public:
    using engine::Behaviour::OnPointerDown;

    enum class ClickEffect : std::int32_t { none = 0, scale = 1, color = 2, sprite = 3 };
    enum class DisableEffect : std::int32_t { none = 0, scale = 1, color = 2, sprite = 3 };

    // Set with the scene.
    /// A single click, raised once the double-click time has passed without a second click.
    engine::UiEvent onClick;
    /// Two or more clicks within the double-click time.
    engine::UiEvent onDoubleClick;
    /// A hold longer than isPressTime: every frame from then on, or once per hold with responseOnceByPress.
    engine::UiEvent onPress;
    /// Every release of the pointer.
    engine::UiEvent onClickOut;
    /// The object whose look changes; empty: events only.
    engine::Ref<engine::GameObject> targetButton;
    ClickEffect clickEffect = ClickEffect::none;
    float clickScale = 0.9f;
    engine::Color clickColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::shared_ptr<const engine::Sprite> clickSprite;
    /// Seconds a click waits for a second one.
    float isDoubleClickTime = 0.5f;
    /// Seconds of holding that make a long press.
    float isPressTime = 1.0f;
    bool responseOnceByPress = false;
    /// Disabled: all input is ignored (a pending click count waits until enabled again).
    bool isDisable = false;
    DisableEffect disableEffect = DisableEffect::none;
    float disableScale = 0.9f;
    engine::Color disableColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::shared_ptr<const engine::Sprite> disableSprite;

    /// Runs initButtonState.
    void Awake() override;
    /// Runs updateClick.
    void Update() override;

    /// Captures the target's initial scale, colour and sprite, then applies the disabled state.
    void initButtonState();
    /// Sets the disabled state and shows its look (or the initial look when enabled).
    void updateDisableState(bool isDisable) override;
    /// The per-frame timing of presses and clicks.
    void updateClick();

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnPointerExit(const engine::PointerEventData& eventData) override;
    void OnPointerClick(const engine::PointerEventData& eventData) override;

    // Internal state, readable for the screens and tests.
    bool isClick() const { return isClick_; }
    bool isPress() const { return isPress_; }
    int clickNumber() const { return clickNumber_; }

  private:
    // The target's look goes through its sprite renderer when it has one, else through its UI image.
    void SetColor(engine::Color color);
    void SetSprite(const std::shared_ptr<const engine::Sprite>& sprite);
    void SetScale(engine::Vector3 scale);

    engine::Vector3 initialScale_{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::SpriteRenderer> spriteRenderer_;
    engine::Ref<engine::Image> image_;
    engine::Color initialColor_ = engine::Color::white();
    std::shared_ptr<const engine::Sprite> initialSprite_;
    bool isClick_ = false;
    bool isPress_ = false;
    float pressTime_ = 0.0f;
    int clickNumber_ = 0;
    float clickTime_ = 0.0f;
};

}  // namespace game
