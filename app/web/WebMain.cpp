// Spearstand in a browser: the desktop program's boot and scenes, driven by the page's frame callback instead of
// a loop of our own (a browser tab must return to the page after every frame).
//
// The page (shell.html, storage.js) mounts the persistent folder before main runs and calls the exported
// functions below: spearstand_web_save when the tab is hidden or closed, and the queries the browser test uses to
// find what to tap, what the battle did and how long frames take.

#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/BattleReport.hpp"
#include "app/Boot.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Input.hpp"  // Screen
#include "engine/system/Preferences.hpp"
#include "engine/ui/RectTransform.hpp"
#include "persistence/TheDataManager.hpp"

namespace {

// Where the page's data file and persistent storage appear in the file system (storage.js mounts the latter).
constexpr const char* kDataFolder = "/spearstand";
constexpr const char* kContentFolder = "/content";
constexpr const char* kAssetsFolder = "/assets";

// The last few seconds of frames: how long the game's own work took in each, and the time between them.
struct FrameTimes {
    static constexpr std::size_t kKept = 600;
    std::vector<double> workMs;
    std::vector<double> intervalMs;
    long frames = 0;

    void Add(double work, double interval) {
        Keep(workMs, work);
        Keep(intervalMs, interval);
        ++frames;
    }
    static void Keep(std::vector<double>& list, double value) {
        if (list.size() == kKept) list.erase(list.begin());
        list.push_back(value);
    }
    static double Percentile(std::vector<double> list, double fraction) {
        if (list.empty()) return 0.0;
        const auto at = list.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(list.size() - 1));
        std::nth_element(list.begin(), at, list.end());
        return *at;
    }
};

struct WebGame {
    engine::Runtime runtime;
    spearstand::BattleReport report;
    FrameTimes times;
    double lastFrameMs = 0.0;
};

// Lives as long as the page: the browser calls Frame after main has returned.
WebGame* theGame = nullptr;

void Frame() {
    WebGame& game = *theGame;
    if (!engine::Display::PumpEvents()) {
        emscripten_cancel_main_loop();
        return;
    }
    const double now = emscripten_get_now();
    // A tab in the background gets no frames; coming back must not be one giant step.
    const float seconds = static_cast<float>(std::min((now - game.lastFrameMs) / 1000.0, 0.1));
    const double interval = now - game.lastFrameMs;
    game.lastFrameMs = now;
    game.runtime.Step(seconds);
    game.times.Add(emscripten_get_now() - now, interval);
}

// The page's canvas size in device pixels, as SDL sees it.
int CanvasSize(const char* which) {
    return EM_ASM_INT(
        {
            const canvas = Module.canvas;
            return UTF8ToString($0) == 'w' ? canvas.width : canvas.height;
        },
        which);
}

std::string Reply;

// The first active object named `name` among the descendants of `parent`, depth first.
engine::GameObject* FindBelow(const engine::Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::Transform& child = *parent.GetChild(i);
        if (!child.gameObject().activeInHierarchy()) continue;
        if (child.gameObject().name() == name) return &child.gameObject();
        if (engine::GameObject* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

// "Tutorial/buClose": the active object named Tutorial, then the first active buClose anywhere below it.
engine::GameObject* FindByPath(std::string_view path) {
    std::size_t slash = path.find('/');
    engine::GameObject* object = engine::GameObject::Find(path.substr(0, slash));
    while (object && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        object = FindBelow(object->transform(), path.substr(0, slash));
    }
    return object;
}

}  // namespace

extern "C" {

/// Stores what the desktop program stores when it exits: the preferences and the player record. The page calls
/// it when the tab goes to the background or is closed; each write is then copied to the browser's storage.
EMSCRIPTEN_KEEPALIVE void spearstand_web_save() {
    if (!theGame) return;
    engine::Preferences::Save();
    if (game::TheDataManager* data = game::TheDataManager::Instance) data->SaveDataPlayer();
}

/// Where an active object is on the screen: "x y width height", the point in device pixels from the canvas's
/// bottom left, then the canvas size. `path` names the object, then objects below it ("Campaign/buPlay").
/// A UI element gives its rectangle's centre, a world object its position through the main camera. Empty when
/// no such object is active.
EMSCRIPTEN_KEEPALIVE const char* spearstand_web_point_of(const char* path) {
    Reply.clear();
    engine::GameObject* object = theGame ? FindByPath(path) : nullptr;
    if (!object) return Reply.c_str();
    engine::Vector2 point{};
    if (const auto* rect = object->GetComponent<engine::RectTransform>()) {
        point = rect->screenRect().center();
    } else if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(object->transform().position());
        point = {screen.x, screen.y};
    } else {
        return Reply.c_str();
    }
    Reply = std::to_string(point.x) + " " + std::to_string(point.y) + " " + std::to_string(engine::Screen::width()) +
            " " + std::to_string(engine::Screen::height());
    return Reply.c_str();
}

/// The running battle's summary, the JSON line of the desktop program's --report.
EMSCRIPTEN_KEEPALIVE const char* spearstand_web_report() {
    Reply = theGame ? theGame->report.Describe(theGame->runtime) : std::string();
    return Reply.c_str();
}

/// How the page has been running: {"frames": N, "workMedianMs", "workP95Ms", "intervalMedianMs"} over the last
/// 600 frames (work: events, game step and drawing; interval: from one frame's start to the next).
EMSCRIPTEN_KEEPALIVE const char* spearstand_web_frame_times() {
    const FrameTimes empty;
    const FrameTimes& t = theGame ? theGame->times : empty;
    Reply = "{\"frames\": " + std::to_string(t.frames) +
            ", \"workMedianMs\": " + std::to_string(FrameTimes::Percentile(t.workMs, 0.5)) +
            ", \"workP95Ms\": " + std::to_string(FrameTimes::Percentile(t.workMs, 0.95)) +
            ", \"intervalMedianMs\": " + std::to_string(FrameTimes::Percentile(t.intervalMs, 0.5)) + "}";
    return Reply.c_str();
}

}  // extern "C"

int main() {
    engine::Application::dataPath(kDataFolder);
    engine::Application::contentPath(kContentFolder);
    engine::Application::assetsPath(kAssetsFolder);
    engine::Application::ClaimDataPath();
    if (!spearstand::ContentIsSound()) return 1;

    theGame = new WebGame;
    engine::DisplayOptions display;
    display.width = std::max(CanvasSize("w"), 1);
    display.height = std::max(CanvasSize("h"), 1);
    if (!engine::Display::Open(display)) {
        std::fprintf(stderr, "spearstand: the canvas could not be opened for drawing (see the log above)\n");
        return 1;
    }
    spearstand::Boot(theGame->runtime, {.audioDevice = true, .sandboxDemo = false});
    theGame->runtime.LoadSceneImmediately(std::string(spearstand::kSceneNames[0]));
    theGame->report.Begin(std::string(spearstand::kSceneNames[0]));
    theGame->lastFrameMs = emscripten_get_now();
    // Every animation frame of the page; main returns at once and the game lives on in theGame.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
