/*
 * Runs the simulator as a child process to check that --game-seed alone decides the deal and that
 * a malformed seed is refused. Each run's exit code and combined output are collected by Sim, and
 * saved games are compared as JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "ReadText.h"
#include "TempFolder.h"

namespace {

struct SimRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

SimRun Sim(const std::vector<std::string>& args, const std::filesystem::path& folder) {
    std::vector<std::string> argv{BRIXO_SIM_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    // The counter gives each run its own output file, so runs that share a folder do not overwrite
    // each other.
    static int runs = 0;
    const auto output = folder / ("run-" + std::to_string(++runs) + ".txt");
    BrixoTest::ChildProcess child(argv, output);
    SimRun run;
    // Waiting for the exit comes first, because the output is complete only once the child has
    // ended.
    run.exitCode = child.ExitCode(std::chrono::seconds(60));
    run.output = BrixoTest::ReadText(output);
    return run;
}

}  // namespace

// A watched game shows its 64-bit seed: the simulator's player can play that
// very deal, whatever the run's own --seed.
TEST(GameSeed, PlaysTheDealOfTheGivenSeedAndRefusesAnythingElseAsAnyBadFlag) {
    BrixoTest::TempFolder folder;
    const auto log = folder.path / "game.json";
    const SimRun played = Sim({"play", "--mode", "classic", "--games", "1", "--game-seed", "00c0ffee12345678", "--seed",
                               "7", "--save-log", log.string()},
                              folder.path);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const auto saved = nlohmann::json::parse(BrixoTest::ReadText(log));
    EXPECT_EQ(saved["seed"], "00c0ffee12345678");
    // The run's own seed changes from 7 to 8 and the log is written over the first, whose content
    // is already held in saved.
    Sim({"play", "--mode", "classic", "--games", "1", "--game-seed", "00c0ffee12345678", "--seed", "8", "--save-log",
         log.string()},
        folder.path);
    EXPECT_EQ(nlohmann::json::parse(BrixoTest::ReadText(log)), saved) << "the greedy player on one deal plays one game";
    const SimRun replayed = Sim({"replay", log.string()}, folder.path);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;

    // The expected code is learned from another bad flag, so the test does not depend on its
    // value.
    const int badFlag = Sim({"play", "--mode", "classic", "--bot", "nobody"}, folder.path).exitCode;
    ASSERT_NE(badFlag, 0);
    // In turn: upper case, 6 digits, 17 digits, 16 characters with a "g", and nothing at all.
    for (const std::string bad : {"00C0FFEE12345678", "c0ffee", "00c0ffee123456789", "00c0ffee1234567g", ""}) {
        const SimRun refused = Sim({"play", "--mode", "classic", "--game-seed", bad}, folder.path);
        EXPECT_EQ(refused.exitCode, badFlag) << bad;
        EXPECT_NE(refused.output.find("--game-seed"), std::string::npos) << refused.output;
        EXPECT_NE(refused.output.find("16 lowercase hex digits"), std::string::npos) << refused.output;
    }
}
