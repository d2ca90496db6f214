/*
 * Passes the stored colour to the main camera; without one, nothing happens.
 */
#include "battle/background/BackgroundSky.hpp"

#include "engine/render/Camera.hpp"

namespace game {

void BackgroundSky::Start() {
    if (engine::Camera* camera = engine::Camera::main()) camera->backgroundColor(clearColor_);
}

}  // namespace game
