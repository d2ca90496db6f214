#include "engine/system/Application.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine_build_info.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace engine {
namespace {

struct AppState {
    std::optional<std::filesystem::path> dataPath;
    std::optional<std::filesystem::path> contentPath;
    std::optional<std::filesystem::path> assetsPath;
    // The lock file's descriptor while this process holds the data directory; closing it gives the lock up.
    int dataPathLock = -1;
    enum class Claim { None, Held, Refused } claim = Claim::None;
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

void Application::dataPath(std::filesystem::path path) {
    AppState& s = State();
    if (s.dataPath == path) return;
    if (s.dataPathLock >= 0) ::close(s.dataPathLock);
    s.dataPathLock = -1;
    s.claim = AppState::Claim::None;
    s.dataPath = std::move(path);
}

bool Application::ClaimDataPath() {
    AppState& s = State();
    if (s.claim != AppState::Claim::None) return s.claim == AppState::Claim::Held;
#ifdef __EMSCRIPTEN__
    // In a browser the folder is the page's storage, shared by all its tabs; the page holds the lock on it.
    const bool held = EM_ASM_INT({ return Module['spearstandHoldsData'] == false ? 0 : 1; }) != 0;
    s.claim = held ? AppState::Claim::Held : AppState::Claim::Refused;
    if (!held) {
        Log("Application: another copy of the game is using " + dataPath().string() +
            "; this one will not save anything");
    }
    return held;
#else
    const std::filesystem::path lockFile = dataPath() / "spearstand.lock";
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Without a lock file nobody can hold the folder either; carry on rather than refuse to save.
        Log("Application: cannot open " + lockFile.string() + ": " + std::strerror(errno));
        return true;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        s.claim = AppState::Claim::Refused;
        Log("Application: another copy of the game is using " + s.dataPath->string() +
            "; this one will not save anything");
        return false;
    }
    if (rc != 0) Log("Application: cannot lock " + lockFile.string() + ": " + std::strerror(errno));
    s.dataPathLock = fd;
    s.claim = AppState::Claim::Held;
    return true;
#endif
}

bool Application::mayWriteDataPath() { return State().claim != AppState::Claim::Refused; }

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
#ifdef __EMSCRIPTEN__
    // A page opens links in a new tab of its own browser. Only web and mail links: a "javascript:" one would run
    // as script in the game's own page.
    const std::string text(url);
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"  // EM_ASM names its arguments $0, $1, ...
    const int opened = EM_ASM_INT(
        {
            const link = UTF8ToString($0);
            if (!/^(https?|mailto):/i.test(link)) return 0;
            window.open(link, '_blank', 'noopener');
            return 1;
        },
        text.c_str());
#pragma clang diagnostic pop
    if (!opened) Log("OpenURL: refused " + text + " (only http, https and mailto links open)");
    return opened != 0;
#else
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
#endif
}

void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }
void Application::ResetQuit() { State().quit = false; }

}  // namespace engine
