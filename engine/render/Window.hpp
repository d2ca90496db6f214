#pragma once
// The SDL window and its event pump: turns mouse and touch into engine::Input pointer events (origin
// bottom-left, y up) and the game's keys into key events, keeps engine::Screen at the window's pixel size,
// toggles full screen on F11.

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct DisplayOptions;

class Window {
  public:
    /// Needs SDL video initialised. nullptr with `error` set on failure.
    static std::unique_ptr<Window> Create(const DisplayOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    /// Drawable size in pixels.
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    /// Handles every pending event; false once the window was asked to close.
    bool PumpEvents();
    /// Handles one event (exposed so that tests can feed synthetic ones).
    void HandleEvent(const SDL_Event& event);
    bool quitRequested() const { return quit_; }

    void Resize(int width, int height);
    void ToggleFullscreen();
    /// Reads the window's size again and passes it to Screen::SetSize.
    void RefreshSize();

  private:
    explicit Window(SDL_Window* window) : window_(window) {}
    void InjectPointer(int type, float pixelX, float pixelYDown);
    void InjectFinger(std::int64_t finger, int type, float pixelX, float pixelYDown);

    SDL_Window* window_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    float pointScale_ = 1.0f;  // drawable pixels per window coordinate (high-DPI screens)
    bool quit_ = false;
};

}  // namespace engine
