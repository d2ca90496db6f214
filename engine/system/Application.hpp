#pragma once
// The application's identity and places: product name, version, data directory, content folders, URLs.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
  public:
    static std::string productName();
    static std::string version();

    /// Where the save file and preferences live: --data-dir, else $XDG_DATA_HOME/spearstand, else
    /// ~/.local/share/spearstand. Created on first use.
    static std::filesystem::path dataPath();
    /// Points the data directory elsewhere; a claim on the previous one is given up.
    static void dataPath(std::filesystem::path path);
    /// Claims the data directory for this process with an exclusive lock (flock) on "<dataPath>/spearstand.lock",
    /// held until the process ends or the directory changes. When another running copy of the game holds it,
    /// says so once (log and standard error) and returns false: from then on mayWriteDataPath() is false.
    /// Repeated calls answer from the first one.
    static bool ClaimDataPath();
    /// False once ClaimDataPath found the data directory in use by another copy: nothing may be written there.
    static bool mayWriteDataPath();

    /// Where the game's data sits beside the program: <folder of the executable>/../share/spearstand, which holds
    /// content/ and assets/. An installed game has bin/ and share/ under one prefix; the build tree mirrors that
    /// (build/<preset>/share/spearstand links to the content folder and the rendered assets).
    static std::filesystem::path sharePath();

    /// Authored content (JSON): $SPEARSTAND_CONTENT_DIR when set, else sharePath()/content.
    static std::filesystem::path contentPath();
    static void contentPath(std::filesystem::path path);
    /// Assets generated at build time (sounds): $SPEARSTAND_ASSETS_DIR when set, else sharePath()/assets.
    static std::filesystem::path assetsPath();
    static void assetsPath(std::filesystem::path path);

    /// True in the headless run mode and in tests: no window, URLs are only logged.
    static bool isHeadless();
    static void isHeadless(bool value);

    /// Opens a URL with the desktop's opener (xdg-open), passing it as one argument, never through a shell.
    /// Headless: only logs "OpenURL: <url>". Returns false when the opener could not be started.
    static bool OpenURL(std::string_view url);
    /// The argument vector OpenURL runs (exposed so its safety can be checked).
    static std::vector<std::string> OpenURLCommand(std::string_view url);
    /// Ends the main loop at the end of the current frame.
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();
};

}  // namespace engine
