// The game program's command line, run as a separate process: bad values end with exit code 2 and one line on
// standard error; a second copy on a data folder in use says so and writes nothing there.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.hpp"
#include "tests/foundation/GameFixture.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::Outcome;
using testsupport::RunProgram;

// Runs the program with its files in a temporary folder made for each test. Only standard error is
// captured, as no test here reads the other stream; an empty contentDir is the default, and the
// damaged-content test passes its own copy.
class CommandLine : public ::testing::Test {
  protected:
    Outcome Start(std::vector<std::string> arguments, const fs::path& contentDir = {}) {
        return RunProgram(std::move(arguments), folder.path() / "stderr.txt", {}, contentDir);
    }
    std::string Shown(const Outcome& outcome) const {
        std::string text;
        for (const auto& line : outcome.errorLines) text += line + "\n";
        return text;
    }
    game::testing::TempFolder folder;
};

TEST_F(CommandLine, ValuesThatCannotBeUsedEndWithExitCodeTwoAndOneLine) {
    // The largest seed is 18446744073709551615, which is 2^64 - 1; the third case is one above it
    // and the fourth has far more digits. "-1" and " 5" are texts that strtoull would accept, so
    // they show that the program is stricter than that.
    const std::vector<std::vector<std::string>> cases = {
        {"--data-dir", "", "--headless", "--frames", "2"},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--seed", "99999999999999999999999"},
        {"--seed", "1e3"},
        {"--seed", " 5"},
        {"--seed", ""},
        {"--screenshot", "shot.png", "--at", "1e300"},
    };
    for (const auto& arguments : cases) {
        std::vector<std::string> withFolder = arguments;
        // Keeps the run off the default data folder; the case that tests this very option must not
        // have it given twice.
        if (arguments[0] != "--data-dir") withFolder.insert(withFolder.end(), {"--data-dir", folder.path() / "data"});
        // If a bad seed were taken after all, the program would still end after two frames and the
        // test would fail instead of waiting.
        if (arguments[0] == "--seed") withFolder.insert(withFolder.end(), {"--headless", "--frames", "2"});
        for (std::string& argument : withFolder) {
            if (argument == "shot.png") argument = folder.path() / "shot.png";  // never beside the caller
        }
        SCOPED_TRACE(arguments[0] + " '" + arguments[1] + "'");
        const Outcome outcome = Start(withFolder);
        EXPECT_EQ(outcome.exitCode, 2) << Shown(outcome);
        EXPECT_EQ(outcome.errorLines.size(), 1u) << Shown(outcome);
    }
}

// Covers both ends of the range; the top value is one below the smallest seed refused above for
// its size. The runs share a data folder, so the later ones start on what the first left.
TEST_F(CommandLine, EverySeedFromZeroToTheTopStarts) {
    for (const char* seed : {"0", "1", "18446744073709551615"}) {
        SCOPED_TRACE(seed);
        const Outcome outcome =
            Start({"--headless", "--frames", "2", "--seed", seed, "--data-dir", folder.path() / "data"});
        EXPECT_EQ(outcome.exitCode, 0) << Shown(outcome);
    }
}

TEST_F(CommandLine, ASecondCopyOnAFolderInUseSaysSoAndWritesNothing) {
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    // The test plays the other copy by holding the lock file itself. O_CREAT is needed because no
    // game has run in this folder yet.
    const int other = ::open((data / "spearstand.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    // LOCK_NB makes a failed lock return at once instead of blocking the test.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    // The lock has to be held for the whole run, so the file is closed only after the program has
    // ended. Finding the folder in use is not an error: the exit code is still 0.
    const Outcome outcome = Start({"--headless", "--frames", "3", "--data-dir", data.string()});
    ::close(other);
    EXPECT_EQ(outcome.exitCode, 0) << Shown(outcome);
    int said = 0;
    for (const auto& line : outcome.errorLines)
        said += line.find("another copy of the game is using") != std::string::npos;
    EXPECT_EQ(said, 1) << Shown(outcome);
    EXPECT_FALSE(fs::exists(data / "PlayerData.xml"));
    EXPECT_FALSE(fs::exists(data / "prefs.json"));

    // The folder free again, the next start writes the new player's save.
    const Outcome later = Start({"--headless", "--frames", "3", "--data-dir", data.string()});
    EXPECT_EQ(later.exitCode, 0) << Shown(later);
    EXPECT_TRUE(fs::exists(data / "PlayerData.xml"));
    EXPECT_TRUE(fs::exists(data / "prefs.json"));
}

TEST_F(CommandLine, DamagedContentStopsTheStartWithOneLineNamingTheFile) {
    const char* source = std::getenv("SPEARSTAND_CONTENT_DIR");
    // Stops here if the variable is not set, since the copy below needs a real folder to start
    // from.
    ASSERT_NE(source, nullptr);
    struct Case {
        const char* file;
        const char* text;
    };
    // Files the first scene does not read: only the check at start can catch them.
    const Case cases[] = {
        {"levels/Level_3.json", "{\"LIST_ENEMY\": ["},
        {"bgs/bg_4.json", "{}"},
        {"projectiles/projectiles.json", "{\"projectiles\": {}}"},
        {"characters/enemy_soldier.json", "[1, 2"},
        {"enemies/archers.json", "{\"archers\": {\"walker\": {\"eArcherMoveStyle\": \"fly\"}}}"},
    };
    // Some texts are JSON cut short, others are well formed but hold the wrong content. Each round
    // starts from a full copy with no data folder, so just one file is damaged at a time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path content = folder.path() / "content";
        fs::remove_all(content);
        fs::copy(source, content, fs::copy_options::recursive);
        // Opening a misspelt name for writing would create a new file and leave the real one
        // whole, so the name is checked first.
        ASSERT_TRUE(fs::exists(content / c.file));
        std::ofstream(content / c.file, std::ios::trunc) << c.text;
        const fs::path data = folder.path() / "data";
        fs::remove_all(data);
        const Outcome outcome = Start({"--headless", "--frames", "3", "--data-dir", data.string()}, content);
        // Damaged content ends with 1, unlike the 2 of a bad command-line value.
        EXPECT_EQ(outcome.exitCode, 1) << Shown(outcome);
        ASSERT_FALSE(outcome.errorLines.empty());
        // Only the last line has to name the file, so other log lines may come before it.
        EXPECT_NE(outcome.errorLines.back().find(c.file), std::string::npos) << Shown(outcome);
        EXPECT_FALSE(fs::exists(data / "PlayerData.xml")) << "nothing is built or saved on half the data";
    }
}

}  // namespace
