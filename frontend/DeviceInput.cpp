/*
 * Collects key presses and wheel turns from SDL into a pending buffer and hands them out frame by
 * frame. The event watch and the Inject functions only add to the pending side; the first Keys or
 * Wheel call in a frame moves it to the readable side, so later callers in that frame see the same
 * input.
 */
#include "frontend/DeviceInput.hpp"

#include <SDL.h>

#include <cstdint>

#include "engine/core/Time.hpp"

namespace game {

namespace {

struct Queue {
    std::vector<DeviceInput::Key> pendingKeys;
    float pendingWheel = 0.0f;
    std::vector<DeviceInput::Key> keys;
    float wheel = 0.0f;
    // Starts at the largest value, which no real frame number reaches, so the first read always
    // rolls.
    std::uint64_t frame = ~std::uint64_t{0};
};

Queue& State() {
    static Queue queue;
    return queue;
}

int Watch(void*, SDL_Event* event) {
    // Auto-repeat is dropped: holding a key counts as one press.
    if (event->type == SDL_KEYDOWN && !event->key.repeat) {
        const SDL_Keycode key = event->key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) DeviceInput::InjectKey(DeviceInput::Key::Escape);
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) DeviceInput::InjectKey(DeviceInput::Key::Enter);
    } else if (event->type == SDL_MOUSEWHEEL) {
        // A vertical wheel scrolls the sideways lists too; a tilt or a trackpad swipe adds its own part.
        const float sign = event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        // A flipped wheel reporting preciseY -1 and preciseX 0 gives +1.
        DeviceInput::InjectWheel(sign * (event->wheel.preciseY - event->wheel.preciseX));
    }
    // SDL ignores the result of an event watch, so the event still reaches the normal queue.
    return 1;
}

}  // namespace

void DeviceInput::Install() {
    static bool installed = false;
    // Leaves the flag unset while video is down, so a later call can still install the watch.
    if (installed || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_AddEventWatch(&Watch, nullptr);
    installed = true;
}

void DeviceInput::InjectKey(Key key) { State().pendingKeys.push_back(key); }

void DeviceInput::InjectWheel(float notches) { State().pendingWheel += notches; }

void DeviceInput::Roll() {
    Queue& queue = State();
    const std::uint64_t frame = engine::Time::frameCount();
    if (frame == queue.frame) return;
    queue.frame = frame;
    // The swap leaves the previous frame's keys in pendingKeys, so the clear must follow it. Input
    // that arrives after this point waits for the first read in a later frame.
    queue.keys.swap(queue.pendingKeys);
    queue.pendingKeys.clear();
    queue.wheel = queue.pendingWheel;
    queue.pendingWheel = 0.0f;
}

const std::vector<DeviceInput::Key>& DeviceInput::Keys() {
    Roll();
    return State().keys;
}

float DeviceInput::Wheel() {
    Roll();
    return State().wheel;
}

}  // namespace game
