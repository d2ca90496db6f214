// Spearstand: command line, run modes and boot.

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "app/BattleReport.hpp"
#include "app/Boot.hpp"
#include "app/InputScript.hpp"
#include "app/SessionRecording.hpp"
#include "autoplay/AutoplayRun.hpp"
#include "autoplay/LevelRange.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Display.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/FileUtil.hpp"
#include "engine/system/Input.hpp"
#include "foundation/EnumNames.hpp"
#include "persistence/TheDataManager.hpp"

namespace {

// An optional field is empty until its option is given, so a run mode can tell "not asked for"
// from a chosen value. Plain fields carry their default here, and CheckAutoplay compares against
// those same defaults, so the two places must change together.
struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
    std::string scene = "Menu";
    std::string screenshot;
    double screenshotAt = 1.0;
    std::string input;
    std::string report;
    std::string record;
    std::optional<int> level;
    std::optional<std::string> mode;
    bool autoplay = false;
    std::optional<std::string> levels;
    std::string gear = "start";
    std::string skill = "careful";
    int runs = 1;
    int retries = 0;
    std::optional<double> timeLimit;
    bool verbose = false;
    /// --scene was given (its default cannot tell).
    bool sceneGiven = false;
};

// What every run mode does around each frame: the scripted pointer events due by then go in first, then the
// recording (if any) keeps the frame's time step and every pointer event queued for it.
struct Frames {
    // Nothing here is owned: main keeps the runtime, script and recorder alive for the whole run.
    // A null script or recorder turns that part of Step off.
    engine::Runtime& runtime;
    spearstand::InputScript* script = nullptr;
    spearstand::SessionRecorder* recorder = nullptr;
    double sceneStart = 0.0;

    void Step(float seconds) {
        // Script times count from the start of the scene, not of the program: with sceneStart 2.0
        // and a realtime of 12.5, events up to 10.5 s are due.
        if (script) script->InjectDue(runtime.realtime() - sceneStart);
        // Read after the script's injection, so scripted events reach the recording too, and
        // before the step, because each recorded frame holds the events that went in ahead of it.
        if (recorder) recorder->Frame(seconds, engine::Input::PendingPointerEvents());
        runtime.Step(seconds);
    }
};

// A recording is a few megabytes an hour; this only keeps a wrong file from being read whole.
constexpr std::size_t kMaxInputBytes = 256u << 20;

// What --input names: a recording (told by its header line) or a simple script.
struct InputFile {
    // LoadInput fills exactly one of the two; a result with neither is turned into an error there.
    std::optional<spearstand::InputScript> script;
    std::optional<spearstand::SessionRecording> recording;
};

std::optional<InputFile> LoadInput(const std::string& file, std::string& error) {
    // One reason string serves the file read and both parsers, since only the step that failed
    // leaves its text to be reported.
    std::string why;
    const std::optional<std::string> text = engine::ReadWholeFile(file, kMaxInputBytes, why);
    InputFile input;
    if (text && spearstand::SessionRecording::IsRecording(*text)) {
        input.recording = spearstand::SessionRecording::Parse(*text, why);
    } else if (text) {
        input.script = spearstand::InputScript::Parse(*text, why);
    }
    // This one test covers an unreadable or oversized file and a failed parse of either kind, as
    // each leaves both members empty.
    if (!input.script && !input.recording) {
        error = file + ": " + why;
        return std::nullopt;
    }
    return input;
}

// The recording decides where the run starts and with which seed.
bool TakeStartFrom(const spearstand::SessionRecording& recording, Options& options, std::string& error) {
    // A mode from a file has not passed the --mode check, so it is tested here; ApplyBattleChoice
    // later dereferences the lookup without asking. The test comes before any assignment, so a
    // refused recording leaves the options as they were.
    if (!game::FromName<game::TheEnumManager::GAME_MODE>(recording.mode)) {
        error = "the recording's mode '" + recording.mode + "' is not a game mode";
        return false;
    }
    // These four replace whatever the command line gave for --seed, --scene, --mode and --level.
    // The scene name is checked later, in main, once the scenes can be looked up.
    options.seed = recording.seed;
    options.scene = recording.scene;
    options.mode = recording.mode;
    options.level = recording.level;
    return true;
}

// Each recorded frame with its own time step and its own events (moved to this screen's size, when it differs),
// whatever the run mode; a window still takes its close.
int RunReplay(Frames& frames, const spearstand::SessionRecording& recording, const Options& options) {
    // Scale from the recorded screen to this one: recorded 1280 wide and now 1920 gives 1.5, so x
    // 640 lands at 960. A headless replay takes the recorded size in main, which makes both
    // factors 1.
    const float sx = static_cast<float>(engine::Screen::width()) / static_cast<float>(recording.screenWidth);
    const float sy = static_cast<float>(engine::Screen::height()) / static_cast<float>(recording.screenHeight);
    long count = 0;
    for (const spearstand::SessionRecording::Frame& frame : recording.frames) {
        if (engine::Application::quitRequested()) break;
        // The headless test comes first so that a run without a window never pumps one. Closing
        // the window ends the replay early, still with exit code 0.
        if (!options.headless && !engine::Display::PumpEvents()) break;
        for (const engine::Input::Event& event : frame.events) {
            const engine::Vector2 at = (sx == 1.0f && sy == 1.0f)
                                           ? event.screenPosition
                                           : engine::Vector2{event.screenPosition.x * sx, event.screenPosition.y * sy};
            // Injected before Step, so the events belong to this frame and a recorder running
            // alongside the replay sees them as pending.
            engine::Input::Inject(event.type, at);
        }
        frames.Step(frame.seconds);
        // Counts only when --frames was given. With --frames 3 the third step makes the count 3
        // and the loop ends, even if recorded frames remain.
        if (options.frames && ++count >= *options.frames) break;
    }
    return 0;
}

// Where the run started, as the recording keeps it.
void BeginRecording(spearstand::SessionRecorder& recorder, const Options& options) {
    // Used only when there is no data manager to ask. Otherwise the player record decides, which
    // is why main calls this after the bot or ApplyBattleChoice has set the battle up.
    std::string mode = "campain";
    int level = 1;
    if (const game::TheDataManager* data = game::TheDataManager::Instance) {
        mode = std::string(game::ToName(data->THE_DATA_PLAYER.eGAME_MODE));
        level = data->THE_DATA_PLAYER.CURRENT_LEVEL();
    }
    // The same fallback seed as main passes to InitState; if the two differed, a run recorded
    // without --seed would replay with another random stream.
    recorder.Begin(options.seed.value_or(engine::Random::kDefaultSeed), options.scene, mode, level,
                   engine::Screen::width(), engine::Screen::height());
}

constexpr float kFixedFrame = 1.0f / 60.0f;

// Like the other validators below, it follows the CLI11 rule that an empty string means accepted
// and any other text is the error message. The bound is captured by value because the lambda
// outlives this call.
CLI::Validator WholeNumberFrom(long least) {
    return CLI::Validator(
        [least](const std::string& v) {
            try {
                std::size_t used = 0;
                // std::stol stops at the first character it cannot use, so "12x" reads as 12 with
                // 2 of 3 characters used and is refused by the size test. Text with no number, or
                // one too large for a long, throws and falls through to the message.
                if (std::stol(v, &used) >= least && used == v.size()) return std::string();
            } catch (const std::exception&) {
            }
            return fmt::format("expected a whole number of {} or more, got '{}'", least, v);
        },
        "N");
}

// A day of game time is far more than any screenshot needs, and its frame count fits a long.
constexpr double kMaxScreenshotSeconds = 86400.0;

CLI::Validator NonNegativeSeconds() {
    return CLI::Validator(
        [](const std::string& v) {
            try {
                std::size_t used = 0;
                const double seconds = std::stod(v, &used);
                // Both bounds are written as conditions to pass, so "nan", which std::stod
                // accepts, fails the comparisons and is refused, as is "inf" by the upper bound.
                if (seconds >= 0.0 && seconds <= kMaxScreenshotSeconds && used == v.size()) return std::string();
            } catch (const std::exception&) {
            }
            return "expected seconds from 0 to 86400, got '" + v + "'";
        },
        "SECONDS");
}

CLI::Validator PositiveSeconds() {
    return CLI::Validator(
        [](const std::string& v) {
            try {
                std::size_t used = 0;
                const double seconds = std::stod(v, &used);
                // Differs from NonNegativeSeconds only at zero: a screenshot at 0 s is allowed, a
                // time limit of 0 s is not.
                if (seconds > 0.0 && seconds <= kMaxScreenshotSeconds && used == v.size()) return std::string();
            } catch (const std::exception&) {
            }
            return "expected seconds above 0, up to 86400, got '" + v + "'";
        },
        "SECONDS");
}

// Digits only: a sign, a space or a value past 2^64 - 1 would otherwise be wrapped or cut into a seed.
CLI::Validator WholeSeed() {
    return CLI::Validator(
        [](const std::string& v) {
            std::uint64_t seed = 0;
            // std::from_chars reports through its result instead of throwing: a value one past the
            // maximum sets ec, and "12x" succeeds but leaves end short of the text's end. Both
            // checks are needed.
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (!v.empty() && ec == std::errc() && end == v.data() + v.size()) return std::string();
            return "expected a seed from 0 to 18446744073709551615, got '" + v + "'";
        },
        "N");
}

CLI::Validator NonEmptyFolder() {
    return CLI::Validator(
        [](const std::string& v) { return v.empty() ? std::string("expected a folder, got an empty name") : ""; },
        "DIR");
}

CLI::Validator LevelNumber() {
    return CLI::Validator(
        [](const std::string& v) {
            int level = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), level);
            // For a signed type std::from_chars accepts a minus sign, so "-3" parses without an
            // error and only the level >= 1 test turns it away.
            if (!v.empty() && ec == std::errc() && end == v.data() + v.size() && level >= 1) return std::string();
            return "expected a level number from 1 to 2147483647, got '" + v + "'";
        },
        "N");
}

std::string SceneList() {
    std::string list;
    // The separator goes in front of every name but the first, so two names A and B give "A, B"
    // with nothing trailing.
    for (const std::string_view name : spearstand::kSceneNames) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

// The battle to start: the mode first, since the level is kept per mode.
void ApplyBattleChoice(const Options& options) {
    // Without a data manager there is no player record to set, and the choice is passed over
    // silently.
    game::TheDataManager* data = game::TheDataManager::Instance;
    if (!data) return;
    // The dereference needs a mode name that is already known to be valid: the --mode list ensures
    // that for the command line, TakeStartFrom for a recording.
    if (options.mode)
        data->THE_DATA_PLAYER.eGAME_MODE = *game::FromName<game::TheEnumManager::GAME_MODE>(*options.mode);
    if (options.level) data->THE_DATA_PLAYER.CURRENT_LEVEL(*options.level);
}

int RunFixed(Frames& frames, long count) {
    // Quit is tested before each step, so a request made during one frame prevents the next. main
    // passes the largest long when --frames is absent, which leaves quitting as the way out.
    for (long i = 0; i < count && !engine::Application::quitRequested(); ++i) frames.Step(kFixedFrame);
    return 0;
}

int RunScreenshot(Frames& frames, const Options& options) {
    // Adding 0.5 before the cut to a whole number rounds to the nearest frame: 1 s gives about
    // 60.5 and so 60 steps, 0.51 s gives about 31.1 and so 31.
    const long count = static_cast<long>(options.screenshotAt / kFixedFrame + 0.5);
    for (long i = 0; i < count && !engine::Application::quitRequested(); ++i) frames.Step(kFixedFrame);
    // One more frame so the picture is a whole frame drawn at the requested time.
    frames.Step(kFixedFrame);
    if (!engine::Display::Screenshot(options.screenshot)) return 1;
    std::printf("wrote %s at %.2f s\n", options.screenshot.c_str(), static_cast<double>(frames.runtime.time()));
    return 0;
}

int RunWindow(Frames& frames, const Options& options) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frame = 0;
    while (engine::Display::PumpEvents()) {
        const auto now = Clock::now();
        // A long stall (window dragged, debugger) must not become one giant step.
        const float seconds = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        frames.Step(seconds);
        if (options.frames && ++frame >= *options.frames) break;
    }
    return 0;
}

// The levels a bot run plays when --levels is not given.
constexpr autoplay::LevelRange kDefaultLevels{1, 10};
// With --verbose, the resident memory every this many battles.
constexpr int kMemoryEvery = 10;

// Checks the options that only make sense together with --autoplay, and the ones that do not go with it.
bool CheckAutoplay(const Options& options, std::string& error) {
    if (!options.autoplay) {
        // Options with plain defaults are compared by value, so an explicit "--runs 1" without
        // --autoplay passes unnoticed while "--runs 2" is refused.
        if (options.levels || options.gear != "start" || options.skill != "careful" || options.runs != 1 ||
            options.retries != 0 || options.timeLimit || options.verbose)
            error = "--levels, --gear, --skill, --runs, --retries, --time-limit and --verbose go with --autoplay";
    } else if (!options.input.empty() || !options.screenshot.empty() || options.level || options.sceneGiven) {
        error = "--autoplay chooses its own battles; it does not go with --input, --screenshot, --level or --scene";
    }
    return error.empty();
}

autoplay::AutoplaySettings AutoplaySettingsFrom(const Options& options, autoplay::LevelRange levels) {
    autoplay::AutoplaySettings settings;
    settings.levels = levels;
    // As in ApplyBattleChoice, the dereference rests on the --mode list having let the name
    // through.
    settings.mode = *game::FromName<game::TheEnumManager::GAME_MODE>(options.mode.value_or("campain"));
    settings.seed = options.seed.value_or(engine::Random::kDefaultSeed);
    settings.earnedGear = options.gear == "earned";
    settings.skill = autoplay::BotSkill::Named(options.skill).value_or(autoplay::BotSkill::Careful());
    settings.runs = options.runs;
    settings.retries = options.retries;
    // Zero stands for no memory lines, which is what a run without --verbose gets.
    settings.memoryEvery = options.verbose ? kMemoryEvery : 0;
    // Left untouched when the option is absent, so the limit that AutoplaySettings starts with
    // applies.
    if (options.timeLimit) settings.timeLimitSeconds = *options.timeLimit;
    return settings;
}

// A folder of its own under the system's temporary folder, for a run that must not touch the player's progress.
std::optional<std::filesystem::path> MakeTemporaryDataDir(std::string& error) {
    // mkdtemp replaces the six X characters in place and creates the folder, so the pattern has to
    // be a writable string; after success it holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "spearstand-autoplay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "no temporary data folder could be made: " + std::string(std::strerror(errno));
        return std::nullopt;
    }
    return std::filesystem::path(pattern);
}

// Removes the folder when it goes, which is after the runtime (declared later) and its last save.
struct TemporaryFolder {
    std::optional<std::filesystem::path> path;
    // An empty path means the run uses a folder that is not ours to delete, and nothing is
    // removed. The error_code form keeps a failed removal from throwing out of a destructor.
    ~TemporaryFolder() {
        std::error_code ignored;
        if (path) std::filesystem::remove_all(*path, ignored);
    }
};

// Headless plays as fast as it can; a window keeps the frames at their own pace, so the bot can be watched.
int RunAutoplay(Frames& frames, autoplay::AutoplayRun& run, const Options& options) {
    // The due time of the next frame is kept as a running schedule. Each frame adds its own length
    // to it, so time spent on playing and drawing shortens the sleep and does not add up to a
    // slower game.
    auto next = std::chrono::steady_clock::now();
    // The bot decides the length of each frame and calls back to have it stepped; returning false
    // tells it that the run was ended from outside.
    return run.Run([&](float seconds) {
        if (engine::Application::quitRequested()) return false;
        if (!options.headless) {
            if (!engine::Display::PumpEvents()) return false;
            // The cast turns float seconds into the clock's own tick type, which a steady_clock
            // time point needs for an addition in place.
            next +=
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(seconds));
            // If the frame is already late this returns at once, and following frames run without
            // waiting until the schedule is met again.
            std::this_thread::sleep_until(next);
        }
        frames.Step(seconds);
        return true;
    });
}

}  // namespace

// The order matters throughout: options are parsed and checked, the input file may then override
// them, and the data folder and seed are settled before the runtime, display and scene exist.
// After the run, files are written before anything is shut down. Exit code 2 means a bad command
// line, input file or scene name; 1 means something failed while starting, running or writing.
int main(int argc, char** argv) {
    CLI::App app{"Spearstand: a side-view battle game of spears, arrows and axes", "spearstand"};
    Options options;
    app.add_flag("--headless", options.headless, "Run without a window at a fixed frame time");
    app.add_option("--frames", options.frames, "Stop after this many frames")->check(WholeNumberFrom(1));
    app.add_option("--data-dir", options.dataDir, "Folder for the save file and preferences")->check(NonEmptyFolder());
    app.add_option("--seed", options.seed, "Seed for the random numbers (repeatable battles)")->check(WholeSeed());
    app.add_option("--scene", options.scene, "Scene to start in (" + SceneList() + ")");
    app.add_option("--level", options.level, "Start at this level of the chosen mode (sets the player record)")
        ->check(LevelNumber());
    app.add_option("--mode", options.mode, "Game mode to start in (sets the player record)")
        ->check(CLI::IsMember({"campain", "nightmare"}));
    app.add_option("--input", options.input,
                   "Replay pointer events: lines 'SECONDS down|move|up X Y' (unscaled seconds from the scene's "
                   "start, world units), or a recording made with --record");
    app.add_option("--record", options.record,
                   "Record the run exactly (seed, start, each frame's time step and pointer events) to this file; "
                   "--input replays it");
    app.add_option("--report", options.report, "At exit, write a JSON summary of the battle to this file");
    auto* shot = app.add_option("--screenshot", options.screenshot,
                                "Render offscreen and write a PNG of the frame at --at seconds, then exit");
    app.add_option("--at", options.screenshotAt, "Game time of the screenshot (default 1)")
        ->check(NonNegativeSeconds())
        ->needs(shot);
    app.add_flag("--autoplay", options.autoplay,
                 "A bot plays fresh battles through the pointer input and prints one line per battle: level, mode, "
                 "seed, result (win|loss), time (game seconds), score, coins (earned in that battle), hp "
                 "(left/full), throws, hits and supports (kind:count,...). Battle i (from 0) of the run, retries "
                 "counted, uses seed --seed + i; without --data-dir the run keeps its save in a temporary folder; a "
                 "battle past --time-limit is stopped and counted as a loss");
    app.add_option("--levels", options.levels, "With --autoplay: the levels to play, A-B or A (default 1-10)");
    app.add_option("--gear", options.gear,
                   "With --autoplay: 'start' plays every battle as a new player (default); 'earned' carries the "
                   "coins on and buys weapon, armor, hat, shield and supports between battles")
        ->check(CLI::IsMember({"start", "earned"}));
    app.add_option("--skill", options.skill,
                   "With --autoplay: 'careful' plays as a careful person, with a reaction time and a hand that "
                   "strays a little (default); 'perfect' reacts fast and throws exactly as planned")
        ->check(CLI::IsMember({"careful", "perfect"}));
    app.add_option("--runs", options.runs, "With --autoplay: play the level range this many times (default 1)")
        ->check(WholeNumberFrom(1));
    app.add_option("--retries", options.retries,
                   "With --autoplay: play a lost level again, up to this many more times, before going on to the "
                   "next, as a player replays it (default 0)")
        ->check(WholeNumberFrom(0));
    app.add_option("--time-limit", options.timeLimit,
                   "With --autoplay: game seconds after which a battle is stopped and counted as a loss (default 180)")
        ->check(PositiveSeconds());
    app.add_flag("--verbose", options.verbose,
                 "With --autoplay: the resident memory on the error output every 10 battles");
    app.set_version_flag("--version", engine::Application::productName() + " " + engine::Application::version());

    try {
        // The help and version cases are thrown as kinds of ParseError, so their handlers must
        // stand before the general one or they would be printed as errors with code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "spearstand: %s (see --help)\n", e.what());
        return 2;
    }
    // The parser is asked because the value cannot tell: "--scene Menu" leaves the same text as no
    // option at all.
    options.sceneGiven = app.count("--scene") > 0;
    std::string autoplayError;
    // Starts with the default range and becomes empty only when --levels fails to parse. That case
    // returns below, so the later dereferences of levels always find a value.
    std::optional<autoplay::LevelRange> levels = kDefaultLevels;
    if (options.levels) levels = autoplay::LevelRange::Parse(*options.levels, autoplayError);
    if (!levels) autoplayError = "--levels: " + autoplayError;
    // A parse error short-circuits the second check, which keeps its message from being
    // overwritten.
    if (!autoplayError.empty() || !CheckAutoplay(options, autoplayError)) {
        std::fprintf(stderr, "spearstand: %s (see --help)\n", autoplayError.c_str());
        return 2;
    }
    // A recording has a single start with one seed, mode and level. Levels 5-5 with one run
    // multiply to 1 and pass; 1-3 gives 3 and is refused, and so is any retry, since it would
    // begin another battle.
    if (options.autoplay && !options.record.empty() && (levels->count() * options.runs != 1 || options.retries != 0)) {
        std::fprintf(stderr,
                     "spearstand: --record with --autoplay keeps one battle: --levels A-A --runs 1 and no "
                     "--retries (see --help)\n");
        return 2;
    }
    if (options.headless && !options.screenshot.empty()) {
        std::fprintf(stderr, "spearstand: --screenshot draws a picture and cannot run --headless (see --help)\n");
        return 2;
    }

    std::optional<spearstand::InputScript> script;
    std::optional<spearstand::SessionRecording> recording;
    if (!options.input.empty()) {
        std::string error;
        std::optional<InputFile> input = LoadInput(options.input, error);
        // Must happen before the seed and scene are used below, as it rewrites both in options.
        // Resetting input lets an unsuitable recording leave through the same error exit as an
        // unreadable file.
        if (input && input->recording && !TakeStartFrom(*input->recording, options, error)) input.reset();
        if (!input) {
            std::fprintf(stderr, "spearstand: --input %s\n", error.c_str());
            return 2;
        }
        script = std::move(input->script);
        recording = std::move(input->recording);
    }
    if (recording && !options.screenshot.empty()) {
        std::fprintf(stderr, "spearstand: --screenshot cannot replay a recording (see --help)\n");
        return 2;
    }

    // Stays empty unless autoplay makes a folder of its own. The early returns below run its
    // destructor as well, so a failed start leaves no folder behind.
    TemporaryFolder temporaryData;
    if (options.autoplay) {
        options.scene = "Gameplay";
        // Filling in the default makes the seeding condition further down true, so an autoplay run
        // without --seed is repeatable too.
        if (!options.seed) options.seed = engine::Random::kDefaultSeed;
        if (!options.dataDir) {
            std::string error;
            temporaryData.path = MakeTemporaryDataDir(error);
            if (!temporaryData.path) {
                std::fprintf(stderr, "spearstand: %s\n", error.c_str());
                return 1;
            }
            options.dataDir = temporaryData.path->string();
        }
    }
    if (options.dataDir) engine::Application::dataPath(*options.dataDir);
    // Before anything reads or tidies the folder: a second copy on the same folder must not write into it.
    engine::Application::ClaimDataPath();
    // Stands ahead of the display, so a failed content check ends the program before any window
    // appears.
    if (!spearstand::ContentIsSound()) return 1;
    engine::Application::isHeadless(options.headless);
    // A recorded run is seeded even without --seed, because its file has to name the seed that was
    // really used. It comes before Boot and the scene load, so random numbers drawn there already
    // belong to the seeded stream.
    if (options.seed || !options.record.empty())
        engine::Random::InitState(options.seed.value_or(engine::Random::kDefaultSeed));

    engine::Runtime runtime;
    engine::DisplayOptions display;
    display.headless = options.headless;
    display.offscreen = !options.screenshot.empty();
    // Open is called for a headless run too, but there its failure does not stop the program.
    if (!engine::Display::Open(display) && !options.headless) {
        std::fprintf(stderr, "spearstand: no window could be opened (see the log above); try --headless\n");
        return 1;
    }
    spearstand::Boot(runtime, {.audioDevice = !options.headless && options.screenshot.empty(),
                               .sandboxDemo = !options.screenshot.empty()});
    // The name can come from --scene or from a recording, and neither has been checked until now.
    if (!engine::SceneManager::IsRegistered(options.scene)) {
        std::fprintf(stderr, "spearstand: unknown scene '%s' (see --help)\n", options.scene.c_str());
        return 2;
    }
    runtime.LoadSceneImmediately(options.scene);
    // Optional so that it exists only for autoplay and can be destroyed at a chosen moment near
    // the end, ahead of Shutdown.
    std::optional<autoplay::AutoplayRun> bot;
    if (options.autoplay) {
        bot.emplace(runtime, AutoplaySettingsFrom(options, *levels), stdout);
        bot->PrepareFirstBattle();
    } else {
        ApplyBattleChoice(options);
    }
    spearstand::BattleReport report;
    report.Begin(options.scene);
    // Set before BeginRecording, so recording a headless replay notes the original screen size
    // again. With a window the size stays as it is and RunReplay scales the positions.
    if (recording && options.headless) engine::Screen::SetSize(recording->screenWidth, recording->screenHeight);
    spearstand::SessionRecorder recorder;
    if (!options.record.empty()) BeginRecording(recorder, options);
    // The pointers refer to locals of main that outlive the run. Reading realtime here, after the
    // scene load, makes this moment second 0 for a script.
    Frames frames{runtime, script ? &*script : nullptr, options.record.empty() ? nullptr : &recorder,
                  runtime.realtime()};

    int rc = 0;
    // The first match wins, so the order settles overlaps: bot and replay come before the headless
    // test because both handle running with and without a window themselves.
    if (bot) {
        rc = RunAutoplay(frames, *bot, options);
    } else if (recording) {
        rc = RunReplay(frames, *recording, options);
    } else if (!options.screenshot.empty()) {
        rc = RunScreenshot(frames, options);
    } else if (options.headless) {
        rc = options.frames ? RunFixed(frames, *options.frames) : RunFixed(frames, std::numeric_limits<long>::max());
    } else {
        rc = RunWindow(frames, options);
    }
    if (!options.report.empty()) {
        std::string error;
        // Both arms are true on failure: the bot reports on its battles, the plain report on the
        // single one. It has to run before the bot and runtime state it reads is torn down.
        if (bot ? !bot->WriteReport(options.report, error) : !report.Write(options.report, runtime, error)) {
            std::fprintf(stderr, "spearstand: --report %s: %s\n", options.report.c_str(), error.c_str());
            // An earlier failure code is kept; a failed write only changes a run that had
            // otherwise succeeded.
            if (rc == 0) rc = 1;
        }
    }
    if (!options.record.empty()) {
        std::string error;
        if (!recorder.Write(options.record, error)) {
            std::fprintf(stderr, "spearstand: --record %s: %s\n", options.record.c_str(), error.c_str());
            if (rc == 0) rc = 1;
        }
    }
    // The bot was given the runtime, so it goes before Shutdown takes that runtime down. Left to
    // the end of main, it would outlast both Shutdown and the display.
    bot.reset();
    spearstand::Shutdown(runtime);
    engine::Display::Close();
    return rc;
}
