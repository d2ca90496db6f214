#pragma once
// The process-wide output: an SDL window (or SDL's offscreen surface) with its renderer, or nothing at all in
// headless runs. The main loop opens it once, pumps events every frame and steps the runtime:
//
//   engine::Display::Open({.headless = false, .offscreen = false, .width = 1280, .height = 720, .title =
//   "Spearstand"}); while (engine::Display::PumpEvents()) runtime.Step(frameSeconds); engine::Display::Close();

#include <filesystem>
#include <string>

namespace engine {

class RenderBackend;

struct DisplayOptions {
    bool headless = false;   // no SDL video at all; the null backend draws nothing
    bool offscreen = false;  // SDL's offscreen video driver (screenshots without a display)
    int width = 1280;
    int height = 720;
    std::string title = "Spearstand";
    bool vsync = true;  // window mode only
};

class Display {
  public:
    /// Opens the output (closing one already open). Sets Screen::SetSize. In a failure the null backend stays
    /// and false is returned with a log line naming the cause.
    static bool Open(const DisplayOptions& options);
    static void Close();
    static bool isOpen();
    static bool isHeadless();

    /// Shows the last finished frame, then feeds pending window events to engine::Input (left mouse button and
    /// the first touch finger drive the pointer), follows window size changes (Screen::SetSize) and toggles full
    /// screen on F11. Returns false once the window was asked to close or Application::Quit was called.
    static bool PumpEvents();
    /// Shows the last finished frame now (PumpEvents does this itself).
    static void Present();

    /// Resizes the window (or offscreen surface); Screen::SetSize follows.
    static void Resize(int width, int height);
    static void ToggleFullscreen();

    /// Writes the last finished frame as a PNG: call it after Runtime::Step drew a frame and before PumpEvents
    /// or Present shows it (a GPU back buffer is undefined after that). False, with a log line, when headless,
    /// too late, or the file cannot be written.
    static bool Screenshot(const std::filesystem::path& file);

    /// The SDL renderer in use ("opengl", "software", ...), "null" when headless, "none" when not open.
    static std::string rendererName();

    /// The active backend (null backend when not open); the same as Renderer::backend().
    static RenderBackend& backend();
};

}  // namespace engine
