#pragma once

namespace engine {

/// Which point of a text block sits at its position: world text (TextMesh) and UI text (Text) share it.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace engine
