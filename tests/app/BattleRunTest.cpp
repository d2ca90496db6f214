// Whole battles run by the game program: a script of pointer events played the player's way, the report at exit,
// the battle chosen by level and mode, and the scenes the help offers.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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

// Three drags to the right of the warrior once it has walked in, then nothing.
constexpr const char* kThreeThrows =
    "# three throws\n"
    "1.5 down -2 0\n"
    "1.55 move 0 1\n"
    "1.7 up 0 1\n"
    "\n"
    "3.0 down -2 0\n"
    "3.05 move 0 0.8\n"
    "3.2 up 0 0.8\n"
    "5.0 down -2 0\n"
    "5.1 move 1 1.5\n"
    "5.3 up 1 1.5\n";

// gtest builds a new fixture for each test, so each has its own folder; scripts, data folders,
// reports and captured output are all written under it.
class BattleRun : public ::testing::Test {
  protected:
    // The unnamed stream is destroyed at the end of its statement, which closes the file before
    // its path is handed to a program. Writing the same name again replaces the old text.
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path file = folder.path() / name;
        std::ofstream(file) << text;
        return file;
    }
    /// A data folder whose preferences hold raise-shield charges, so the offer of new ones does not stop the
    /// battle.
    fs::path PreparedData(const std::string& name) {
        // Can be called again for the same name after the folder was removed, which gives back the
        // same starting state; the replay test relies on this.
        const fs::path data = folder.path() / name;
        fs::create_directories(data);
        std::ofstream(data / "prefs.json") << R"({"shieldAllNumber": 9})";
        return data;
    }
    // Both capture files have fixed names, so the runs of one test must go one after another.
    // Standard output is captured as well because the help test reads it.
    Outcome Start(std::vector<std::string> arguments) {
        return RunProgram(std::move(arguments), folder.path() / "stderr.txt", folder.path() / "stdout.txt");
    }
    // The ordered type keeps keys in file order, so comparing two reports also compares the order
    // of their keys. A missing or empty file makes parse throw, which gtest reports as a failure.
    static nlohmann::ordered_json Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::ordered_json::parse(text.str());
    }
    static std::string Shown(const Outcome& outcome) {
        std::string text;
        for (const auto& line : outcome.errorLines) text += line + "\n";
        return text;
    }
    std::vector<std::string> Battle(const fs::path& data, const fs::path& script, const fs::path& report,
                                    const std::string& seed) {
        // The frame count stays last in the list, because the replay test changes the length of
        // the battle by overwriting back(). At 60 frames a second, 480 frames are 8 s.
        return {"--headless", "--scene",       "Gameplay", "--level",  "13",
                "--input",    script.string(), "--report", report,     "--data-dir",
                data,         "--seed",        seed,       "--frames", "480"};
    }
    game::testing::TempFolder folder;
};

// Each run gets its own prepared data folder, so a save left by the first cannot change how the
// second starts.
TEST_F(BattleRun, TheSameSeedAndScriptGiveTheSameReport) {
    const fs::path script = Write("script.txt", kThreeThrows);
    const Outcome first = Start(Battle(PreparedData("a"), script, folder.path() / "a.json", "11"));
    const Outcome second = Start(Battle(PreparedData("b"), script, folder.path() / "b.json", "11"));
    ASSERT_EQ(first.exitCode, 0) << Shown(first);
    ASSERT_EQ(second.exitCode, 0) << Shown(second);
    const nlohmann::ordered_json a = Read(folder.path() / "a.json");
    EXPECT_EQ(a, Read(folder.path() / "b.json"));
    // The script's drags went the player's way: the warrior threw.
    EXPECT_GE(a["throws"].get<int>(), 1) << a.dump();
    EXPECT_EQ(a["scene"], "Gameplay");
    EXPECT_EQ(a["level"], 13);
    EXPECT_EQ(a["status"], "playing");
    // The tolerance of 0.02 s is a little more than one frame of 1/60 s.
    EXPECT_NEAR(a["time"].get<double>(), 8.0, 0.02);
}

// Gives an empty string, not an error, for a file that cannot be opened; a caller comparing two
// files must check that they are not both empty.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Plays a scripted battle while recording it, resets the data folder, then replays from the
// recording. Report, log lines and save file must all come out the same.
TEST_F(BattleRun, ARecordedBattleReplaysExactly) {
    // Long enough for the soldiers to strike the warrior down, which the seed decides the time of.
    std::string throws;
    // Twelve drags, 1.2 s apart. The first goes down at 1.5, moves at 1.55 and is released at 1.8;
    // the last starts at 1.5 + 1.2 * 11 = 14.7 and ends at 15.0.
    for (int i = 0; i < 12; ++i) {
        const double at = 1.5 + 1.2 * i;
        throws += std::to_string(at) + " down -2 0\n" + std::to_string(at + 0.05) + " move -3.5 -0.5\n" +
                  std::to_string(at + 0.3) + " up -5 -1\n";
    }
    const fs::path script = Write("script.txt", throws);
    const fs::path recording = folder.path() / "battle.rec";
    // Both runs use the same data folder name, so log lines that name a file read the same.
    const fs::path data = PreparedData("d");
    std::vector<std::string> played = Battle(data, script, folder.path() / "played.json", "23");
    // Replaces the frame count at the end of the list: 1800 frames are 30 s, which leaves about 15
    // s after the last drag for the battle to be lost.
    played.back() = "1800";
    played.insert(played.end(), {"--record", recording.string()});
    const Outcome first = Start(played);
    ASSERT_EQ(first.exitCode, 0) << Shown(first);
    const std::string playedSave = Bytes(data / "PlayerData.xml");
    // Without this check, two missing saves would pass the comparison at the end as equal empty
    // strings.
    ASSERT_FALSE(playedSave.empty());
    // The save must be read before this. The folder is then rebuilt with only its preferences,
    // since the replay would otherwise start from the progress the first run saved.
    fs::remove_all(data);
    PreparedData("d");

    const std::string text = Bytes(recording);
    // A search from the end that may start no later than position 0 finds the text only as a
    // prefix, so 0 means the recording begins with exactly this header. The mode is written out
    // although the command line did not give one.
    EXPECT_EQ(text.rfind("spearstand-recording 1\nseed 23\nscene Gameplay\nmode campain\nlevel 13\n", 0), 0u)
        << text.substr(0, 200);
    // Nothing but the recording says where to start, with which seed and for how long.
    const Outcome replay = Start({"--headless", "--input", recording.string(), "--report",
                                  (folder.path() / "replayed.json").string(), "--data-dir", data.string()});
    ASSERT_EQ(replay.exitCode, 0) << Shown(replay);
    const nlohmann::ordered_json a = Read(folder.path() / "played.json");
    EXPECT_EQ(a, Read(folder.path() / "replayed.json"));
    // Equal reports would prove little if little had happened, so every drag must have led to a
    // throw and the battle must have reached its end.
    EXPECT_GE(a["throws"].get<int>(), 12) << a.dump();
    EXPECT_EQ(a["status"], "gameover") << a.dump();
    EXPECT_EQ(first.errorLines, replay.errorLines);
    EXPECT_EQ(playedSave, Bytes(data / "PlayerData.xml"));
}

TEST_F(BattleRun, AReplayFollowsTheRecordedTimeSteps) {
    // Ten frames of a quarter second each are two and a half seconds of game time, whatever the run mode's step.
    std::string text = "spearstand-recording 1\nseed 5\nscene Gameplay\nmode campain\nlevel 13\nscreen 1280 720\n";
    // These frames carry no pointer events, only their step. The screen line has to come before
    // the first of them; the next test has a recording refused for lacking it.
    for (int i = 0; i < 10; ++i) text += "frame 0.25\n";
    const fs::path report = folder.path() / "steps.json";
    // No frame count is passed, so the ten frame lines set the length. At the usual 1/60 s a step
    // the report would show about 0.17 s, not 2.5.
    const Outcome outcome = Start({"--headless", "--input", Write("steps.rec", text).string(), "--report",
                                   report.string(), "--data-dir", PreparedData("s").string()});
    ASSERT_EQ(outcome.exitCode, 0) << Shown(outcome);
    const nlohmann::ordered_json r = Read(report);
    EXPECT_NEAR(r["time"].get<double>(), 2.5, 0.01);
    EXPECT_EQ(r["level"], 13);
}

TEST_F(BattleRun, AMalformedRecordingIsOneLineAndExitCodeTwo) {
    // A valid header up to the level; the cases built on it add the screen line themselves, or
    // leave it out as their fault. The last two write their own header because the fault lies
    // inside it.
    const std::string start = "spearstand-recording 1\nseed 5\nscene Gameplay\nmode campain\nlevel 3\n";
    const std::vector<std::string> cases = {
        start + "frame 0.1\n",                            // no screen before the frame
        start + "screen 1280 720\nframe -0.1\n",          // a step backwards
        start + "screen 1280 720\nframe 0.1 down 3\n",    // half an event
        start + "screen 1280 720\nframe 0.1 jump 3 4\n",  // no such event
        start + "screen 1280 720\nseed 6\n",              // a field twice
        start + "screen 0 720\n",                         // no screen
        "spearstand-recording 2\n",                       // a later version
        "spearstand-recording 1\nseed 5\nscene Gameplay\nmode hard\nlevel 3\nscreen 1 1\n",  // no such mode
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const Outcome outcome = Start({"--headless", "--input", Write("bad.rec", text).string(), "--data-dir",
                                       (folder.path() / "data").string()});
        EXPECT_EQ(outcome.exitCode, 2) << Shown(outcome);
        // Exactly one line also means that nothing else may be logged before the recording is
        // refused.
        EXPECT_EQ(outcome.errorLines.size(), 1u) << Shown(outcome);
    }
}

// Compares the key lists in order, so adding, dropping, renaming or moving a key in the report
// fails here and the lists below must change with it.
TEST_F(BattleRun, TheReportHasExactlyItsKeys) {
    const fs::path report = folder.path() / "report.json";
    const Outcome outcome = Start({"--headless", "--scene", "Gameplay", "--level", "13", "--report", report.string(),
                                   "--data-dir", PreparedData("d"), "--frames", "200"});
    ASSERT_EQ(outcome.exitCode, 0) << Shown(outcome);
    const nlohmann::ordered_json r = Read(report);
    const auto keys = [](const nlohmann::ordered_json& object) {
        std::vector<std::string> names;
        for (const auto& [key, value] : object.items()) names.push_back(key);
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(keys(r),
              (Names{"scene", "mode", "level", "status", "score", "player", "enemies", "throws", "hits", "time"}));
    EXPECT_EQ(keys(r["player"]), (Names{"hp", "hpMax", "alive"}));
    EXPECT_EQ(keys(r["enemies"]), (Names{"total", "out", "alive", "killed"}));
    EXPECT_EQ(keys(r["hits"]), (Names{"body", "headshot", "hat", "shield", "weapon", "fireball"}));
    // No input script is given, so the warrior only stands there. 200 frames are about 3.3 s, and
    // it must still be unhurt by then.
    EXPECT_TRUE(r["player"]["alive"].get<bool>());
    EXPECT_EQ(r["player"]["hp"], r["player"]["hpMax"]);
    // 200 frames: the first enemy comes out after 2 s.
    EXPECT_EQ(r["enemies"]["out"], 1);
    EXPECT_GE(r["enemies"]["total"].get<int>(), 1);
    EXPECT_EQ(r["throws"], 0);
}

// Three frames are enough, since level and mode are settled when the scene starts. Both the report
// and the log must name the level that was asked for.
TEST_F(BattleRun, LevelAndModeChooseTheBattle) {
    struct Case {
        const char* mode;
        const char* level;
    };
    for (const Case c : {Case{"nightmare", "25"}, Case{"campain", "5"}}) {
        SCOPED_TRACE(c.mode);
        const fs::path report = folder.path() / (std::string(c.mode) + ".json");
        // The data folder is named after the mode, so what the nightmare run saves is not there
        // when the campain run starts.
        const Outcome outcome =
            Start({"--headless", "--scene", "Gameplay", "--mode", c.mode, "--level", c.level, "--report",
                   report.string(), "--data-dir", PreparedData(c.mode), "--frames", "3"});
        ASSERT_EQ(outcome.exitCode, 0) << Shown(outcome);
        const nlohmann::ordered_json r = Read(report);
        EXPECT_EQ(r["mode"], c.mode);
        EXPECT_EQ(r["level"], std::stoi(c.level));
        bool told = false;
        // The line may stand anywhere in the log but must match as a whole: for the first case,
        // exactly "LEVEL: 25".
        for (const auto& line : outcome.errorLines) told |= line == std::string("LEVEL: ") + c.level;
        EXPECT_TRUE(told) << Shown(outcome);
    }
}

TEST_F(BattleRun, AMalformedScriptLineIsOneLineNamingItAndExitCodeTwo) {
    // Each line breaks one rule: an unknown event, a time that is no number, too few or too many
    // values, a negative time, a position that is not a number. The last is well formed by itself
    // and is wrong only because 0.2 comes before the 0.5 of the line above it.
    const std::vector<std::string> cases = {
        "1 jump 0 0", "x down 0 0", "1 down 0", "1 down 0 0 0", "-1 down 0 0", "1 down nan 0", "0.2 up 0 0",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const fs::path script = Write("bad.txt", "0.5 down 1 1\n" + text + "\n");
        const Outcome outcome =
            Start({"--headless", "--frames", "2", "--input", script.string(), "--data-dir", folder.path() / "data"});
        EXPECT_EQ(outcome.exitCode, 2) << Shown(outcome);
        ASSERT_EQ(outcome.errorLines.size(), 1u) << Shown(outcome);
        EXPECT_NE(outcome.errorLines[0].find("line 2"), std::string::npos) << Shown(outcome);
    }
    // A script that does not exist ends the same way, but there is no line number to look for.
    const Outcome missing = Start({"--headless", "--frames", "2", "--input", (folder.path() / "none.txt").string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.errorLines.size(), 1u) << Shown(missing);
}

// Reads the scene names from the help text instead of listing them, so a scene added there is
// tested without a change here.
TEST_F(BattleRun, EverySceneTheHelpOffersStarts) {
    const Outcome help = Start({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    std::string offered;
    for (const auto& line : help.outputLines) {
        const auto at = line.find("Scene to start in (");
        // 19 is the length of the searched text. For "Scene to start in (A, B)" found at 0, the
        // closing bracket is at 23, so 23 - 0 - 19 = 4 characters are taken: "A, B". The list has
        // to fit on one help line.
        if (at != std::string::npos) offered = line.substr(at + 19, line.find(')', at) - at - 19);
    }
    ASSERT_FALSE(offered.empty());
    std::stringstream names(offered);
    int scenes = 0;
    for (std::string name; std::getline(names, name, ',');) {
        // Splitting at commas leaves the space that follows each one; it has to go, or the program
        // would be given a scene name that starts with a blank.
        name.erase(0, name.find_first_not_of(' '));
        SCOPED_TRACE(name);
        const Outcome outcome =
            Start({"--headless", "--frames", "2", "--scene", name, "--data-dir", folder.path() / ("d" + name)});
        EXPECT_EQ(outcome.exitCode, 0) << Shown(outcome);
        ++scenes;
    }
    // Makes sure the loop really went through a list and did not pass on a single leftover name.
    EXPECT_GE(scenes, 2);
}

}  // namespace
