#pragma once
// A bar of the battle's heads-up display: an image drawn filled to a fraction and its text. A plain record
// embedded in the battle controller; either part may be absent (the bar then only keeps its fraction).

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UiBar {
  public:
    engine::Image* imaHpBar = nullptr;
    engine::Text* txtValue = nullptr;

    void SetFillmount(float _fator);
    void SetText(const std::string& _content);
    /// The fraction last set (1 before any).
    float getFillAmount() const { return fill_; }

  private:
    float fill_ = 1.0f;
};

}  // namespace game
