#include "engine/render/Display.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/core/Log.hpp"
#include "engine/render/NullBackend.hpp"
#include "engine/render/SdlBackend.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Window.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Input.hpp"

namespace engine {
namespace {

struct DisplayState {
    NullBackend null;
    std::unique_ptr<Window> window;
    std::unique_ptr<SdlBackend> sdl;
    bool open = false;
    bool headless = false;
    bool videoStarted = false;
    bool videoOffscreen = false;  // which driver the running video subsystem was started with
    bool holdsGlLibrary = false;
};

DisplayState& State() {
    static DisplayState state;
    return state;
}

// Runs use a GPU renderer when the machine offers one (Mesa's llvmpipe counts: it rasterises in parallel and
// filters textures), else SDL's software renderer. SPEARSTAND_RENDERER=software or SDL's own
// SDL_RENDER_DRIVER=software forces the latter.
bool SoftwareRendererAsked() {
    const char* ours = SDL_getenv("SPEARSTAND_RENDERER");
    const char* sdls = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return (ours && SDL_strcasecmp(ours, "software") == 0) || (sdls && SDL_strcasecmp(sdls, "software") == 0);
}

bool Fail(const std::string& why) {
    Log("DISPLAY: " + why);
    Display::Close();
    return false;
}

}  // namespace

bool Display::Open(const DisplayOptions& options) {
    Close();
    SpriteLibrary::RegisterResources();
    DisplayState& s = State();
    const int width = options.width > 0 ? options.width : 1280;
    const int height = options.height > 0 ? options.height : 720;
    Screen::SetSize(width, height);
    if (options.headless) {
        s.open = true;
        s.headless = true;
        return true;
    }
    // Video stays up between displays (tests open many); restarting it reloads the GL driver each time.
    if (s.videoStarted && s.videoOffscreen != options.offscreen) {
        if (s.holdsGlLibrary) SDL_GL_UnloadLibrary();
        s.holdsGlLibrary = false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        s.videoStarted = false;
    }
    const bool software = SoftwareRendererAsked();
    if (!s.videoStarted) {
        if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return Fail(std::string("SDL video did not start: ") + SDL_GetError());
        }
        s.videoStarted = true;
        s.videoOffscreen = options.offscreen;
        // SDL unloads the GL driver with the last GL window; one reference held while video runs keeps reopening
        // (tests, a new size) from reloading it. Without GL this fails harmlessly. The software renderer never
        // needs it, and a loaded driver costs tens of megabytes.
        if (!software) s.holdsGlLibrary = SDL_GL_LoadLibrary(nullptr) == 0;
    }
    // Otherwise SDL shows a software-rendered window through a hidden GL renderer of its own.
    if (software) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }

    std::string error;
    DisplayOptions sized = options;
    sized.width = width;
    sized.height = height;
    s.window = Window::Create(sized, error);
    if (!s.window) return Fail(error);
    s.sdl = SdlBackend::Create(s.window->handle(), software, options.vsync && !options.offscreen, error);
    if (!s.sdl) return Fail(error);

    s.open = true;
    // The renderer's output is what we draw into; on high-DPI screens it can differ from the window size.
    Screen::SetSize(s.sdl->width(), s.sdl->height());
    return true;
}

void Display::Close() {
    DisplayState& s = State();
    s.sdl.reset();
    s.window.reset();
    s.open = false;
    s.headless = false;
}

bool Display::isOpen() { return State().open; }
bool Display::isHeadless() { return State().open && State().headless; }

bool Display::PumpEvents() {
    DisplayState& s = State();
    if (s.sdl) s.sdl->Present();
    if (s.window) {
        s.window->PumpEvents();
        if (s.sdl) {
            s.sdl->RefreshSize();
            Screen::SetSize(s.sdl->width(), s.sdl->height());
        }
        if (s.window->quitRequested()) return false;
    }
    return !Application::quitRequested();
}

void Display::Present() {
    if (State().sdl) State().sdl->Present();
}

void Display::Resize(int width, int height) {
    DisplayState& s = State();
    if (s.window) {
        s.window->Resize(width, height);
        if (s.sdl) {
            s.sdl->RefreshSize();
            Screen::SetSize(s.sdl->width(), s.sdl->height());
        }
    } else {
        Screen::SetSize(width, height);
    }
}

void Display::ToggleFullscreen() {
    if (State().window) State().window->ToggleFullscreen();
}

bool Display::Screenshot(const std::filesystem::path& file) {
    DisplayState& s = State();
    if (!s.sdl) {
        Log("DISPLAY: no screenshot without a window or offscreen surface: " + file.string());
        return false;
    }
    if (!s.sdl->frameReadable()) {
        Log("DISPLAY: screenshot " + file.string() +
            " asked for after the frame was shown; take it after a frame "
            "is drawn and before events are pumped");
        return false;
    }
    std::vector<std::uint8_t> pixels = s.sdl->ReadPixels();
    if (pixels.empty()) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), s.sdl->width(), s.sdl->height(), 32,
                                                              s.sdl->width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log(std::string("DISPLAY: screenshot failed: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) Log("DISPLAY: cannot write " + file.string() + ": " + IMG_GetError());
    return ok;
}

std::string Display::rendererName() {
    DisplayState& s = State();
    if (s.sdl) return s.sdl->rendererName();
    return s.open ? "null" : "none";
}

RenderBackend& Display::backend() {
    DisplayState& s = State();
    if (s.sdl) return *s.sdl;
    return s.null;
}

}  // namespace engine
