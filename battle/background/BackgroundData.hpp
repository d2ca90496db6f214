#pragma once
// A battle background as authored in content/bgs/bg_<n>.json: the camera's clear colour and sprite layers drawn
// far behind the characters.

#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace game {

struct BackgroundLayer {
    std::string sprite;
    /// Negative: characters, weapons and effects draw at 0 and above.
    int sortingOrder = -1000;
    engine::Vector2 position;
    /// World units per second towards −x; 0 keeps the layer still. A drifting layer wraps around the battlefield.
    float driftSpeed = 0.0f;
};

struct BackgroundData {
    std::string name;
    engine::Color clearColor;
    std::vector<BackgroundLayer> layers;
};

}  // namespace game
