#pragma once
// Clips the object's descendants to its rectangle, for drawing and for pointer hits (a scroll view's viewport).
// The clip is the rectangle's axis-aligned bounds in window pixels.

#include "engine/core/Behaviour.hpp"

namespace engine {

class RectMask : public Behaviour {};

}  // namespace engine
