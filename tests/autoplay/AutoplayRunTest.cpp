// Whole autoplay runs of the game program, as the balance tools start it: the battles the bot wins, runs that
// repeat, a bot battle that replays from its recording, the report, and the --levels faults.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/system/Preferences.hpp"
#include "persistence/TheDataManager.hpp"
#include "tests/app/ProgramRunner.hpp"
#include "tests/foundation/GameFixture.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::Outcome;

using Fields = std::map<std::string, std::string>;

// `key=value` words of one battle line.
Fields Read(const std::string& line) {
    // Words are cut at whitespace, so a value can hold no space. A word without an equals sign is
    // skipped, and a key that comes twice keeps its last value. The line "level=4 hp=35/120" gives
    // level "4" and hp "35/120".
    Fields fields;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        const std::size_t equals = word.find('=');
        // The cut is at the first equals sign, so any later one stays in the value.
        if (equals != std::string::npos) fields[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return fields;
}

// "body:5,headshot:2,..." as numbers by kind.
std::map<std::string, int> Counts(const std::string& text) {
    // Takes a value that Read has already cut out, such as the one for "hits" or "supports". Empty
    // text gives an empty map.
    std::map<std::string, int> counts;
    std::istringstream items(text);
    for (std::string item; std::getline(items, item, ',');) {
        const std::size_t colon = item.find(':');
        // For "headshot:2" the colon is at 8, so the key is "headshot" and the number is read from
        // "2". A count that is not a number makes std::stoi throw, which fails the test.
        counts[item.substr(0, colon)] = std::stoi(item.substr(colon + 1));
    }
    return counts;
}

// GoogleTest builds a new fixture for each test, so no test finds the recordings, reports or logs
// of another in its folder.
class AutoplayRun : public ::testing::Test {
  protected:
    // The name tells the files of several runs in one folder apart: "first" gives first.err and
    // first.out.
    Outcome Start(std::vector<std::string> arguments, const std::string& name = "run") {
        return testsupport::RunProgram(std::move(arguments), folder.path() / (name + ".err"),
                                       folder.path() / (name + ".out"));
    }
    // Joins the log and the battle lines, log first, as the message of a failed check, so that the
    // failure shows what the program said.
    static std::string Shown(const Outcome& outcome) {
        std::string text;
        for (const auto& line : outcome.errorLines) text += line + "\n";
        for (const auto& line : outcome.outputLines) text += line + "\n";
        return text;
    }
    // Puts the two flags of every bot run in front, so the test's own first argument lands at
    // index 2.
    static std::vector<std::string> Bot(std::vector<std::string> more) {
        std::vector<std::string> arguments{"--headless", "--autoplay"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }
    game::testing::TempFolder folder;
};

TEST_F(AutoplayRun, WinsTheFirstThreeLevelsWithStartingGear) {
    const Outcome outcome = Start(Bot({"--levels", "1-3", "--seed", "7", "--gear", "start"}));
    ASSERT_EQ(outcome.exitCode, 0) << Shown(outcome);
    // An assertion rather than an expectation, because the loop below indexes the lines and must
    // not run past them.
    ASSERT_EQ(outcome.outputLines.size(), 3u) << Shown(outcome);
    for (std::size_t i = 0; i < 3; ++i) {
        // The checks read fields with at(), which throws on a missing key, so a field dropped from
        // the line fails the test instead of comparing as empty.
        const Fields line = Read(outcome.outputLines[i]);
        SCOPED_TRACE(outcome.outputLines[i]);
        EXPECT_EQ(line.at("level"), std::to_string(i + 1));
        // This spelling is what the line carries, and whoever reads the line has to match it
        // exactly.
        EXPECT_EQ(line.at("mode"), "campain");
        // Each battle takes the next seed after the one given: 7, 8 and 9 here.
        EXPECT_EQ(line.at("seed"), std::to_string(7 + i));
        EXPECT_EQ(line.at("result"), "win");
        EXPECT_GT(std::stoi(line.at("score")), 0);
        EXPECT_GT(std::stoi(line.at("coins")), 0) << "a win brings its gift";
        EXPECT_GT(std::stoi(line.at("throws")), 0);
        int hits = 0;
        // The kinds are summed because one total is compared with the throws.
        for (const auto& [kind, count] : Counts(line.at("hits"))) hits += count;
        EXPECT_GT(hits, 0);
        // The margin is five over all kinds together: with 20 throws, 25 hits pass and 26 fail.
        EXPECT_LE(hits, std::stoi(line.at("throws")) + 5) << "no more hits than weapons thrown";
    }
}

TEST_F(AutoplayRun, EveryStartingGearBattleHasTheNewPlayersSupports) {
    // A boss level: the volley pays as soon as its button is ready, in the first battle of the run and in every
    // later one, each of which starts again as a new player.
    const Outcome outcome = Start(Bot({"--levels", "5", "--runs", "3", "--seed", "104"}));
    ASSERT_EQ(outcome.exitCode, 0) << Shown(outcome);
    // One level played three times gives three lines.
    ASSERT_EQ(outcome.outputLines.size(), 3u) << Shown(outcome);
    for (const std::string& text : outcome.outputLines) {
        // A single volley is enough, but it must appear in each of the three lines; a total over
        // the run would hide a later battle that began without its supports.
        EXPECT_GT(Counts(Read(text).at("supports")).at("supper_arrow"), 0) << text;
    }
}

TEST_F(AutoplayRun, TheSameSeedPlaysTheSameBattlesAgain) {
    // The same argument list serves both runs, so only the file names differ between them.
    const std::vector<std::string> arguments = Bot({"--levels", "4-5", "--seed", "21", "--mode", "nightmare"});
    const Outcome first = Start(arguments, "first");
    const Outcome second = Start(arguments, "second");
    ASSERT_EQ(first.exitCode, 0) << Shown(first);
    ASSERT_EQ(second.exitCode, 0) << Shown(second);
    ASSERT_EQ(first.outputLines.size(), 2u) << Shown(first);
    // Whole lines are compared, so time, score, hit points and every count must repeat, not just
    // the result.
    EXPECT_EQ(first.outputLines, second.outputLines);
    // The second battle is looked at, which shows that the mode holds beyond the first one.
    EXPECT_EQ(Read(first.outputLines[1]).at("mode"), "nightmare");
}

TEST_F(AutoplayRun, ARecordedBotBattleReplaysToTheSameReportAndLog) {
    const fs::path recording = folder.path() / "bot.rec";
    // Both runs use a new data folder of the same name, so log lines that name a file read the same.
    const fs::path data = folder.path() / "data";
    // The range is a single level because --record is refused for a run that could play more than
    // one battle.
    const Outcome played = Start(
        Bot({"--levels", "2", "--seed", "5", "--record", recording.string(), "--data-dir", data.string()}), "played");
    ASSERT_EQ(played.exitCode, 0) << Shown(played);
    ASSERT_EQ(played.outputLines.size(), 1u) << Shown(played);
    // Anything the bot battle saved here would otherwise be the starting state of the replay.
    fs::remove_all(data);

    const fs::path report = folder.path() / "replayed.json";
    // No --autoplay, --levels or --seed is passed, so the battle has to come out of the recording
    // alone.
    const Outcome replayed =
        Start({"--headless", "--input", recording.string(), "--report", report.string(), "--data-dir", data.string()},
              "replayed");
    ASSERT_EQ(replayed.exitCode, 0) << Shown(replayed);
    std::ifstream in(report);
    // This report is parsed whole as one object, unlike the report of an autoplay run, which holds
    // one object on each line.
    const nlohmann::json r = nlohmann::json::parse(in);
    const Fields line = Read(played.outputLines[0]);
    // The two outputs name the outcome differently: "win" in the line is "victory" in the report,
    // and "loss" is "gameover".
    EXPECT_EQ(r["status"], line.at("result") == "win" ? "victory" : "gameover") << r.dump();
    EXPECT_EQ(std::to_string(r["score"].get<int>()), line.at("score"));
    EXPECT_EQ(std::to_string(r["throws"].get<int>()), line.at("throws"));
    // The report keeps the two hit point values apart; they are joined the way the line shows
    // them, as in "35/120".
    EXPECT_EQ(std::to_string(r["player"]["hp"].get<int>()) + "/" + std::to_string(r["player"]["hpMax"].get<int>()),
              line.at("hp"));
    for (const auto& [kind, count] : Counts(line.at("hits"))) EXPECT_EQ(r["hits"][kind], count) << kind;
    // The logs must agree line by line and in order, so a replay that ends the same but logs
    // something else on the way still fails.
    EXPECT_EQ(played.errorLines, replayed.errorLines);
}

TEST_F(AutoplayRun, ABattlePastTheTimeLimitIsALossAndTheRunGoesOn) {
    // Two levels whose enemies take longer than three seconds to beat: both are stopped, the first through the
    // pause window's replay, and each says so in the log.
    const Outcome outcome = Start(Bot({"--levels", "4-5", "--seed", "2", "--time-limit", "3"}));
    // A lost battle is a normal outcome of the run, so the exit code stays 0.
    ASSERT_EQ(outcome.exitCode, 0) << Shown(outcome);
    ASSERT_EQ(outcome.outputLines.size(), 2u) << Shown(outcome);
    int stopped = 0;
    // Comparing the position with 0 counts only lines that begin with these words.
    for (const std::string& line : outcome.errorLines) stopped += line.find("AUTOPLAY: level") == 0 ? 1 : 0;
    EXPECT_EQ(stopped, 2) << Shown(outcome);
    for (std::size_t i = 0; i < 2; ++i) {
        const Fields line = Read(outcome.outputLines[i]);
        EXPECT_EQ(line.at("level"), std::to_string(4 + i));
        EXPECT_EQ(line.at("result"), "loss");
        // The time may lie a little off the limit: 2.95 to 3.05 is accepted.
        EXPECT_NEAR(std::stod(line.at("time")), 3.0, 0.05);
        EXPECT_EQ(line.at("coins"), "0");
    }
}

TEST_F(AutoplayRun, ALostLevelIsPlayedAgainUpToTheRetriesAndAWonOneIsNot) {
    struct Case {
        const char* timeLimit;  // three seconds lose levels 4 and 5 (above); the default wins them
        std::vector<int> levels;
    };
    // Two retries allow up to three battles on a level, so losing throughout gives 4, 4, 4, 5, 5,
    // 5. A win moves on at once, which leaves one battle for each level under the long limit.
    for (const Case& c : {Case{"3", {4, 4, 4, 5, 5, 5}}, Case{"180", {4, 5}}}) {
        const Outcome outcome =
            Start(Bot({"--levels", "4-5", "--seed", "40", "--retries", "2", "--time-limit", c.timeLimit}), c.timeLimit);
        ASSERT_EQ(outcome.exitCode, 0) << Shown(outcome);
        ASSERT_EQ(outcome.outputLines.size(), c.levels.size()) << Shown(outcome);
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            const Fields line = Read(outcome.outputLines[i]);
            EXPECT_EQ(line.at("level"), std::to_string(c.levels[i])) << outcome.outputLines[i];
            // The seed counts battles, not levels. When all are lost, level 4 uses 40, 41 and 42
            // and level 5 starts at 43; when all are won, level 5 gets 41.
            EXPECT_EQ(line.at("seed"), std::to_string(40 + i)) << "every battle has a seed of its own";
            // The number of lines tells the cases apart: only the winning one expects two.
            EXPECT_EQ(line.at("result"), c.levels.size() == 2 ? "win" : "loss") << outcome.outputLines[i];
        }
    }
}

TEST_F(AutoplayRun, AWinUndoneByTheWarriorsDeathIsALossAndTheRunGoesOn) {
    // With this seed and the exact hand the last enemy of level 13 falls while enemy shots still fly and strike
    // the warrior down: the battle is won for a moment ("Set win"), then the game-over window opens instead.
    const Outcome outcome = Start(Bot({"--levels", "13", "--runs", "2", "--seed", "35", "--skill", "perfect"}));
    ASSERT_EQ(outcome.exitCode, 0) << Shown(outcome);
    ASSERT_EQ(outcome.outputLines.size(), 2u) << Shown(outcome);
    // Counts log lines that equal the text in full; a line that merely contains it is not counted.
    const auto count = [&](const std::string& text) {
        return std::count(outcome.errorLines.begin(), outcome.errorLines.end(), text);
    };
    const Fields first = Read(outcome.outputLines[0]);
    // This check and the next one guard the setup: if the seed plays out differently, the test
    // stops here and says so, rather than failing on the details below.
    ASSERT_EQ(first.at("result"), "loss") << "the seed no longer gives a win undone; choose another";
    // The log covers both battles, so the counts are compared with each other and not with fixed
    // numbers. If the second battle is won for good, two "Set win" lines stand against one "GAME
    // WIN".
    ASSERT_GE(count("Set win"), count("GAME WIN") + 1) << "the seed no longer gives a win undone; choose another";
    // The slash is part of the comparison, so "0/120" passes and "10/120" does not.
    EXPECT_EQ(first.at("hp").substr(0, 2), "0/");
    EXPECT_EQ(first.at("coins"), "0");
    // The second line proves that the run went on after the undone win, with the next seed.
    EXPECT_EQ(Read(outcome.outputLines[1]).at("seed"), "36");
}

TEST_F(AutoplayRun, TheSkillDecidesHowTheSameBattleIsPlayed) {
    // The careful hand reacts later and strays: the same battle takes it longer and its throws land elsewhere.
    const Outcome careful = Start(Bot({"--levels", "3", "--seed", "11"}));
    const Outcome perfect = Start(Bot({"--levels", "3", "--seed", "11", "--skill", "perfect"}));
    ASSERT_EQ(careful.exitCode, 0) << Shown(careful);
    ASSERT_EQ(perfect.exitCode, 0) << Shown(perfect);
    ASSERT_EQ(careful.outputLines.size(), 1u) << Shown(careful);
    ASSERT_EQ(perfect.outputLines.size(), 1u) << Shown(perfect);
    const Fields slow = Read(careful.outputLines[0]);
    const Fields fast = Read(perfect.outputLines[0]);
    // The whole text of counts is compared, so the same total spread differently over the kinds is
    // already a difference.
    EXPECT_NE(slow.at("hits"), fast.at("hits")) << Shown(careful) << Shown(perfect);
    // Compared as numbers, because as text "9.50" would sort after "10.20".
    EXPECT_GT(std::stod(slow.at("time")), std::stod(fast.at("time"))) << Shown(careful) << Shown(perfect);
}

TEST_F(AutoplayRun, EarnedGearSpendsTheCoinsTheRecordHoldsAndWearsWhatItBought) {
    // A player record rich enough for the whole shop, far on in nightmare (which unlocks every item while the
    // run plays the campaign), in a data folder that has seen the game before.
    game::testing::GameWorld world;
    world.AddDataManager();
    world.Record().iCoin = 100000000;
    world.Record().iNightmare_CurrentLevel = 1000;
    // The record has to be on disk before the program starts, since it reads the folder named by
    // --data-dir and not this test's memory.
    ASSERT_TRUE(game::TheDataManager::Instance->SaveDataPlayer());
    engine::Preferences::SetInt("firsttime", 1);
    ASSERT_TRUE(engine::Preferences::Save());

    const std::vector<std::string> arguments = {"--levels", "1-2",        "--seed",
                                                "6",        "--data-dir", world.folder.path().string()};
    // Only --gear is added to the shared arguments, so a difference between the two runs comes
    // from the gear.
    std::vector<std::string> earned = arguments;
    earned.insert(earned.end(), {"--gear", "earned"});
    const Outcome rich = Start(Bot(earned), "rich");
    ASSERT_EQ(rich.exitCode, 0) << Shown(rich);
    ASSERT_EQ(rich.outputLines.size(), 2u) << Shown(rich);
    std::vector<std::string> bought;
    for (const std::string& line : rich.errorLines) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        if (line.rfind("AUTOPLAY: before level", 0) == 0) bought.push_back(line);
    }
    // Two battles are played but one shopping line is expected, because nothing is left to buy
    // before the second.
    ASSERT_EQ(bought.size(), 1u) << "everything worth having is bought before the first battle\n" << Shown(rich);
    for (const char* kind : {"weapon_", "armor_", "hat_", "shield_"})
        EXPECT_NE(bought[0].find(kind), std::string::npos) << kind << " in " << bought[0];
    // Takes the part after the slash, 120 from "35/120". The part before it depends on how the
    // battle went and says nothing about the armor.
    const auto full = [](const std::string& line) {
        const std::string hp = Read(line).at("hp");
        return std::stoi(hp.substr(hp.find('/') + 1));
    };
    // A new player on the same levels, for the hit points the armor adds.
    const Outcome plain = Start(Bot(arguments), "plain");
    ASSERT_EQ(plain.exitCode, 0) << Shown(plain);
    EXPECT_GT(full(rich.outputLines[0]), full(plain.outputLines[0]));
    EXPECT_EQ(full(rich.outputLines[1]), full(rich.outputLines[0])) << "the gear stays on";
}

TEST_F(AutoplayRun, TheReportHoldsTheLinesAsJson) {
    const fs::path report = folder.path() / "battles.jsonl";
    const Outcome outcome = Start(Bot({"--levels", "1-2", "--seed", "3", "--report", report.string()}));
    ASSERT_EQ(outcome.exitCode, 0) << Shown(outcome);
    std::ifstream in(report);
    std::vector<std::string> objects;
    // Each line is kept as its own object; the file as a whole is not one JSON document.
    for (std::string text; std::getline(in, text);) objects.push_back(text);
    // Every battle line needs its object, and the loop below uses one index for both lists.
    ASSERT_EQ(objects.size(), outcome.outputLines.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const nlohmann::json json = nlohmann::json::parse(objects[i]);
        const Fields line = Read(outcome.outputLines[i]);
        EXPECT_EQ(std::to_string(json["level"].get<int>()), line.at("level"));
        EXPECT_EQ(json["result"], line.at("result"));
        EXPECT_EQ(std::to_string(json["score"].get<int>()), line.at("score"));
        EXPECT_EQ(std::to_string(json["coins"].get<int>()), line.at("coins"));
        // Walks the kinds named in the text line and looks each one up in the JSON.
        for (const auto& [kind, count] : Counts(line.at("supports"))) EXPECT_EQ(json["supports"][kind], count);
    }
}

TEST_F(AutoplayRun, BadLevelsAreOneLineAndExitCodeTwo) {
    struct Case {
        const char* levels;
        const char* named;
    };
    // The bare letter x also occurs in ordinary words such as "expected", so that case looks for
    // it in quotes.
    for (const Case c : {Case{"5-3", "5-3"}, Case{"0-2", "0-2"}, Case{"x", "'x'"}}) {
        const Outcome outcome = Start(Bot({"--levels", c.levels}));
        // Code 2 stands for refused arguments; a run that merely loses its battles ends with 0.
        EXPECT_EQ(outcome.exitCode, 2) << c.levels;
        ASSERT_EQ(outcome.errorLines.size(), 1u) << Shown(outcome);
        EXPECT_NE(outcome.errorLines[0].find("--levels"), std::string::npos) << outcome.errorLines[0];
        EXPECT_NE(outcome.errorLines[0].find(c.named), std::string::npos) << outcome.errorLines[0];
        // The refusal comes before any battle is played, so no battle line may appear.
        EXPECT_TRUE(outcome.outputLines.empty());
    }
}

TEST_F(AutoplayRun, OptionsThatDoNotGoTogetherAreRefused) {
    // A recording holds one battle, so --record is refused with two levels, and also with one
    // level that may be retried.
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--levels", "1-2"},  // no --autoplay
        {"--headless", "--runs", "2"},
        Bot({"--level", "3"}),
        Bot({"--scene", "Menu"}),
        Bot({"--levels", "1-2", "--record", (folder.path() / "two.rec").string()}),
        Bot({"--levels", "2", "--retries", "1", "--record", (folder.path() / "retried.rec").string()}),
        Bot({"--retries", "-1"}),
        {"--headless", "--retries", "1"},  // no --autoplay
        Bot({"--gear", "borrowed"}),
        Bot({"--runs", "0"}),
        {"--headless", "--skill", "perfect"},  // no --autoplay
        Bot({"--skill", "sloppy"}),
    };
    for (const auto& arguments : cases) {
        const Outcome outcome = Start(arguments);
        // Index 2 names the case in the message: the test's own first option after Bot, otherwise
        // the value of the option after --headless.
        EXPECT_EQ(outcome.exitCode, 2) << arguments[2];
        EXPECT_EQ(outcome.errorLines.size(), 1u) << Shown(outcome);
    }
}

}  // namespace
