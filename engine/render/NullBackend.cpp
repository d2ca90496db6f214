/*
 * Takes its size from Screen and measures text through the shared TextEngine, so layout code gets
 * usable numbers without a window; BeginFrame just resets the clip stack.
 */
#include "engine/render/NullBackend.hpp"

#include "engine/render/TextEngine.hpp"
#include "engine/system/Input.hpp"

namespace engine {

int NullBackend::width() const { return Screen::width(); }
int NullBackend::height() const { return Screen::height(); }

bool NullBackend::BeginFrame() {
    ResetClipStack();
    return true;
}

Vector2 NullBackend::MeasureText(std::string_view text, const TextStyle& style, float wrapWidthPixels) {
    return TextEngine::Instance().Measure(text, style, wrapWidthPixels);
}

}  // namespace engine
