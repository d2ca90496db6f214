/*
 * Owns an SDL window and translates its events into Input calls and Screen sizes. PumpEvents
 * drains SDL's queue into HandleEvent, which sends pointers, fingers, keys, the wheel and focus
 * loss on while a Runtime exists. RefreshSize keeps the pixel size and the point scale that the
 * pointer conversions depend on, so it runs at creation and after each size change. A quit request
 * is latched in quit_ and reported by PumpEvents.
 */
#include "engine/render/Window.hpp"

#include <SDL.h>

#include <optional>

#include "engine/core/Runtime.hpp"
#include "engine/render/Display.hpp"
#include "engine/system/Input.hpp"

namespace engine {
namespace {

// Several SDL keys may share one game key, as Escape and the back key do. Keys without an entry
// give nullopt, and HandleEvent then injects nothing for them.
std::optional<KeyCode> GameKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back key
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<Window> Window::Create(const DisplayOptions& options, std::string& error) {
    // With high DPI allowed, the drawable may have more pixels than the window has coordinates,
    // which is why RefreshSize reads both sizes.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        error = std::string("SDL could not create the window: ") + SDL_GetError();
        return nullptr;
    }
    // The private constructor rules out make_unique. From here the object owns the SDL handle and
    // its destructor destroys it.
    std::unique_ptr<Window> result(new Window(window));
    result->RefreshSize();
    return result;
}

Window::~Window() { SDL_DestroyWindow(window_); }

void Window::RefreshSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    // Falls back to the window's coordinates when no pixel size is reported, which makes the scale
    // 1.
    if (pw <= 0 || ph <= 0) {
        pw = w;
        ph = h;
    }
    pixelWidth_ = pw;
    pixelHeight_ = ph;
    // A window 800 coordinates wide with 1600 pixels gives 2. A zero width gives 1 instead of a
    // division by zero.
    pointScale_ = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    Screen::SetSize(pixelWidth_, pixelHeight_);
}

bool Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    // The queue is emptied even after a quit event, and quit_ stays set, so later calls return
    // false too.
    return !quit_;
}

// Takes drawable pixels counted from the top left. In a window 600 pixels high, pixel (0, 0)
// becomes (0.5, 599.5) and row 599 becomes y 0.5. Without a current Runtime the event is dropped.
void Window::InjectPointer(int type, float pixelX, float pixelYDown) {
    if (!Runtime::CurrentOrNull()) return;
    // Pixel centres, with y turned upward.
    const Vector2 position{pixelX + 0.5f, static_cast<float>(pixelHeight_) - pixelYDown - 0.5f};
    Input::Inject(static_cast<Input::EventType>(type), position);
}

// Converts the position as InjectPointer does, but passes the finger's id along so that Input can
// tell touches apart.
void Window::InjectFinger(std::int64_t finger, int type, float pixelX, float pixelYDown) {
    if (!Runtime::CurrentOrNull()) return;
    const Vector2 position{pixelX + 0.5f, static_cast<float>(pixelHeight_) - pixelYDown - 0.5f};
    Input::InjectTouch(finger, static_cast<Input::EventType>(type), position);
}

void Window::HandleEvent(const SDL_Event& event) {
    using Type = Input::EventType;
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            // A browser tab put in the background reports itself hidden.
            if ((event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                 event.window.event == SDL_WINDOWEVENT_HIDDEN) &&
                Runtime::CurrentOrNull()) {
                Input::InjectFocusLost();
            }
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) {
                RefreshSize();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Key repeats are dropped, so a held key gives one press, and holding F11 toggles full
            // screen once.
            if (event.key.repeat) break;
            const bool down = event.type == SDL_KEYDOWN;
            // Works without a Runtime, unlike the injected key below; F11 still goes on to Input
            // as a key as well.
            if (down && event.key.keysym.sym == SDLK_F11) ToggleFullscreen();
            const auto key = GameKey(event.key.keysym.sym);
            if (key && Runtime::CurrentOrNull()) Input::InjectKey(*key, down);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID || !Runtime::CurrentOrNull()) break;
            {
                const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                // The sign undoes a flipped scroll direction. Horizontal motion is subtracted, so
                // a scroll to the right counts like one downward: x 1 with y 0 gives -1.
                Input::InjectWheel(sign * (event.wheel.preciseY - event.wheel.preciseX));
            }
            break;
        // SDL also reports touches as a mouse and the mouse as touches; each device is read once, from its own events.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // SDL gives mouse positions in window coordinates, so they are scaled to pixels first:
            // x 100 at scale 2 becomes 200.
            InjectPointer(static_cast<int>(event.type == SDL_MOUSEBUTTONDOWN ? Type::Down : Type::Up),
                          static_cast<float>(event.button.x) * pointScale_,
                          static_cast<float>(event.button.y) * pointScale_);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            InjectPointer(static_cast<int>(Type::Move), static_cast<float>(event.motion.x) * pointScale_,
                          static_cast<float>(event.motion.y) * pointScale_);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Input keeps the first finger as the pointer and ignores the others.
            const Type type = event.type == SDL_FINGERDOWN ? Type::Down
                              : event.type == SDL_FINGERUP ? Type::Up
                                                           : Type::Move;
            // Finger positions are fractions of the window, so they are multiplied by the pixel
            // size and not by pointScale_: 0.5 across 1600 pixels is 800.
            InjectFinger(event.tfinger.fingerId, static_cast<int>(type),
                         event.tfinger.x * static_cast<float>(pixelWidth_),
                         event.tfinger.y * static_cast<float>(pixelHeight_));
            break;
        }
        default:
            break;
    }
}

void Window::Resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    RefreshSize();
}

void Window::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Updates Screen at once instead of waiting for the size event to come through the queue.
    RefreshSize();
}

}  // namespace engine
