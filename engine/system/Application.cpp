#include "engine/system/Application.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine_build_info.hpp"

extern char** environ;

namespace engine {
namespace {

struct AppState {
    std::optional<std::filesystem::path> dataPath;
    std::optional<std::filesystem::path> contentPath;
    std::optional<std::filesystem::path> assetsPath;
    bool headless = false;
    bool quit = false;
};

AppState& State() {
    static AppState state;
    return state;
}

std::filesystem::path FromEnvOr(const char* variable, const std::filesystem::path& fallback) {
    const char* v = std::getenv(variable);
    return (v && *v) ? std::filesystem::path(v) : fallback;
}

}  // namespace

std::string Application::productName() { return SPEARSTAND_PRODUCT_NAME; }
std::string Application::version() { return SPEARSTAND_VERSION; }

std::filesystem::path Application::dataPath() {
    AppState& s = State();
    if (!s.dataPath) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg) {
            s.dataPath = std::filesystem::path(xdg) / "spearstand";
        } else if (home && *home) {
            s.dataPath = std::filesystem::path(home) / ".local" / "share" / "spearstand";
        } else {
            s.dataPath = std::filesystem::current_path() / "spearstand-data";
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(*s.dataPath, ec);
    if (ec) Log("Application: cannot create the data directory " + s.dataPath->string() + ": " + ec.message());
    return *s.dataPath;
}

void Application::dataPath(std::filesystem::path path) { State().dataPath = std::move(path); }

std::filesystem::path Application::sharePath() {
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        Log("Application: cannot find the program's own file (" + ec.message() +
            "); looking for data in the "
            "working directory");
        return std::filesystem::current_path(ec) / "share" / "spearstand";
    }
    return executable.parent_path().parent_path() / "share" / "spearstand";
}

std::filesystem::path Application::contentPath() {
    AppState& s = State();
    if (!s.contentPath) s.contentPath = FromEnvOr("SPEARSTAND_CONTENT_DIR", sharePath() / "content");
    return *s.contentPath;
}

void Application::contentPath(std::filesystem::path path) { State().contentPath = std::move(path); }

std::filesystem::path Application::assetsPath() {
    AppState& s = State();
    if (!s.assetsPath) s.assetsPath = FromEnvOr("SPEARSTAND_ASSETS_DIR", sharePath() / "assets");
    return *s.assetsPath;
}

void Application::assetsPath(std::filesystem::path path) { State().assetsPath = std::move(path); }

bool Application::isHeadless() { return State().headless; }
void Application::isHeadless(bool value) { State().headless = value; }

std::vector<std::string> Application::OpenURLCommand(std::string_view url) {
    // SPEARSTAND_URL_OPENER lets a desktop without xdg-open (or a test) name another opener program.
    const char* opener = std::getenv("SPEARSTAND_URL_OPENER");
    return {(opener && *opener) ? opener : "xdg-open", std::string(url)};
}

bool Application::OpenURL(std::string_view url) {
    if (isHeadless()) {
        Log("OpenURL: " + std::string(url));
        return true;
    }
    // The URL goes to the opener as one argument of its own: no shell ever sees it.
    std::vector<std::string> args = OpenURLCommand(url);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log("OpenURL: could not start " + args[0]);
        return false;
    }
    // Reap the opener when it exits so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }
void Application::ResetQuit() { State().quit = false; }

}  // namespace engine
