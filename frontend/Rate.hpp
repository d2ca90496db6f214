#pragma once
// The rating window: a three-question dialogue that ends in feedback by e-mail or a rating on the store. It
// starts over at the first question each time it opens.

#include <cstdint>

#include "engine/core/Behaviour.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Rate : public engine::Behaviour {
  public:
    enum class TYLE : std::int32_t { EnjoyingThisGame = 0, WouldYouMindGivingUsSomeFeedback = 1, HowAboutARating = 2 };

    TYLE eTyle = TYLE::EnjoyingThisGame;
    // Set with the scene; each button's label is its child text.
    engine::Button* buYes = nullptr;
    engine::Button* buNot = nullptr;
    engine::Text* txtContent = nullptr;

    /// Binds both buttons to SetButton.
    void Awake() override;
    /// Shown: back to the first question.
    void OnEnable() override;

    void ButtonYes();
    void ButtonNot();
    /// Writes the question and both button labels of the current state.
    void ShowText();
    void SetButton(engine::Button* _bu);

  private:
    void GoTo(TYLE state);
};

}  // namespace game
