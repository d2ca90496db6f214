/*
 * Passes the fraction on unclamped and remembers it, so getFillAmount answers even for a bar
 * without an image.
 */
#include "battle/scene/UiBar.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace game {

void UiBar::SetFillmount(float _fator) {
    fill_ = _fator;
    if (imaHpBar) imaHpBar->fillAmount(_fator);
}

void UiBar::SetText(const std::string& _content) {
    if (txtValue) txtValue->text(_content);
}

}  // namespace game
