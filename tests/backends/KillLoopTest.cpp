/*
 * Kills the running game with SIGKILL at random moments and checks that its database stays sound
 * and its saved game can be resumed. A single thread polls several lanes, each with its own data
 * folder and at most one child process. A lane goes from idle to playing, is killed, and then
 * either resumes its saved game in a second, short run or goes straight back to idle when nothing
 * was saved. What the file held after one run is kept in the lane and is the standard for the
 * next, so a lane's runs must follow one another in order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BackendFixtures.h"
#include "ChildProcess.h"
#include "GameWatch.h"
#include "ReadText.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int KILLS = 100;
constexpr int LANES = 4;  // data folders played side by side, to keep the loop short
// Lane i uses SEED + i, so the lanes draw different delays and a repeated test draws the same
// ones. Where in the game a kill lands still depends on the machine.
constexpr unsigned SEED = 17;
constexpr int KILL_AFTER_MIN_MS = 100;  // from the start of the process: loading, saving, playing
constexpr int KILL_AFTER_MAX_MS = 1600;

// What survives in prefs.db after a kill.
struct Stored {
    json game;  // the saved game, null when there is none
    int best = 0;
};

// A missing or non-object value gives a null game and best 0, the same as a fresh folder. Should
// several records have the mode "classic", the last one counts.
Stored Read(const std::filesystem::path& db) {
    Stored stored;
    const json user = BrixoTest::PrefsJson(db, "Blocks_UserBlocks");
    if (!user.is_object()) return stored;
    if (user.contains("backupGame")) stored.game = user["backupGame"];
    for (const auto& record : user.value("Records", json::array()))
        if (record.value("modeId", "") == "classic") stored.best = record.value("hightScore", 0);
    return stored;
}

// One data folder, killed again and again. After each kill the file must be
// sound and the best score no lower; a start without moves must then resume
// exactly the saved board, pieces and score.
struct Lane {
    enum class Phase { Idle, Playing, Resuming };

    std::filesystem::path folder;
    std::mt19937 random;
    Phase phase = Phase::Idle;
    std::unique_ptr<BrixoTest::ChildProcess> game;
    Clock::time_point killAt;
    Clock::time_point deadline;
    // The standard for the next checks: the game last found in the file, null if there was none,
    // and the highest best score seen so far.
    json lastGame;
    int best = 0;
    int runs = 0;
    int failures = 0;  // checks failed since this lane's last kill

    std::filesystem::path Data() const { return folder / "data"; }
    std::filesystem::path Db() const { return Data() / "prefs.db"; }
    // Named after the run number, so `runs` must be raised before a process is started; check()
    // then prints the output of the run it is judging.
    std::filesystem::path Output() const { return folder / ("run-" + std::to_string(runs) + ".txt"); }
};

// A field missing from both games counts as equal, null against null. Both arguments must be
// objects, because value() throws on other JSON types.
bool Same(const json& a, const json& b, const char* field) { return a.value(field, json()) == b.value(field, json()); }

TEST(KillLoopTest, AGameKilledAtRandomMomentsLosesNothingItSaved) {
    TempFolder root;
    std::vector<Lane> lanes(LANES);
    for (int i = 0; i < LANES; ++i) {
        lanes[i].folder = root.Path() / ("lane" + std::to_string(i));
        std::filesystem::create_directories(lanes[i].folder);
        lanes[i].random.seed(SEED + static_cast<unsigned>(i));
    }
    int kills = 0;
    int survived = 0;
    int resumes = 0;
    const auto giveUp = Clock::now() + 5min;  // a hang fails the test instead of stalling CI

    // Goes on after a failure, so one run can report several problems, and counts them so the kill
    // is not booked as survived.
    const auto check = [](Lane& lane, bool ok, const std::string& what) {
        EXPECT_TRUE(ok) << lane.folder.filename().string() << " run " << lane.runs << ": " << what << "\n"
                        << BrixoTest::ReadText(lane.Output());
        if (!ok) ++lane.failures;
    };
    // Also used after a resuming run that ended by itself. The child must be gone by then, so that
    // nothing writes to the file while it is read.
    const auto afterKill = [&](Lane& lane) {
        if (!std::filesystem::exists(lane.Db())) {
            // Killed while still loading, before the file was made: only a first run may be.
            check(lane, lane.best == 0 && lane.lastGame.is_null(), "prefs.db is gone");
            return;
        }
        const std::string integrity = BrixoTest::IntegrityCheck(lane.Db());
        check(lane, integrity == "ok", "integrity_check: " + integrity);
        const Stored stored = Read(lane.Db());
        check(lane, stored.best >= lane.best,
              "best score went down from " + std::to_string(lane.best) + " to " + std::to_string(stored.best));
        // Keeps the higher value even after a failed check: if 120 drops to 90, the standard stays
        // 120 and later runs are still measured against it.
        lane.best = std::max(lane.best, stored.best);
        lane.lastGame = stored.game;
    };

    // Once all kills are booked no new run starts, but the loop goes on until the last child has
    // been checked.
    while (kills < KILLS || std::any_of(lanes.begin(), lanes.end(), [](const Lane& l) { return l.game != nullptr; })) {
        ASSERT_LT(Clock::now(), giveUp) << "the kill loop ran out of time after " << kills << " kills";
        for (Lane& lane : lanes) {
            const auto now = Clock::now();
            switch (lane.phase) {
                case Lane::Phase::Idle: {
                    if (kills >= KILLS) break;
                    ++kills;  // this run's kill is booked now so lanes stop at exactly KILLS
                    ++lane.runs;
                    lane.failures = 0;
                    lane.game = std::make_unique<BrixoTest::ChildProcess>(
                        std::vector<std::string>{BRIXO_EXECUTABLE, "--headless", "--mode", "classic", "--autoplay",
                                                 "100000", "--data-dir", lane.Data().string()},
                        lane.Output());
                    std::uniform_int_distribution<int> after(KILL_AFTER_MIN_MS, KILL_AFTER_MAX_MS);
                    lane.killAt = now + std::chrono::milliseconds(after(lane.random));
                    lane.phase = Lane::Phase::Playing;
                    break;
                }
                case Lane::Phase::Playing: {
                    // Leaves only the switch, so the other lanes get their turn while this one
                    // plays on.
                    if (now < lane.killAt) break;
                    // A game that ended by itself would leave a sound file without having been
                    // killed, and prove nothing.
                    check(lane, lane.game->Running(), "the game ended before it was killed");
                    lane.game->Signal(SIGKILL);
                    check(lane, lane.game->Wait(10s).has_value(), "a killed game did not go away");
                    lane.game.reset();
                    afterKill(lane);
                    if (lane.lastGame.is_null()) {
                        // Killed before the first save, or after a game ended: nothing to resume.
                        survived += lane.failures == 0;
                        lane.phase = Lane::Phase::Idle;
                        break;
                    }
                    ++lane.runs;
                    // Started without --autoplay, so no moves are made and the saved game must
                    // come out as it went in.
                    lane.game = std::make_unique<BrixoTest::ChildProcess>(
                        std::vector<std::string>{BRIXO_EXECUTABLE, "--headless", "--mode", "classic", "--frames", "45",
                                                 "--data-dir", lane.Data().string()},
                        lane.Output());
                    lane.deadline = now + 30s;
                    lane.phase = Lane::Phase::Resuming;
                    break;
                }
                case Lane::Phase::Resuming: {
                    if (lane.game->Running()) {
                        ASSERT_LT(now, lane.deadline) << "a start that resumes did not end";
                        break;
                    }
                    // The process has already ended, so a zero timeout is enough to fetch its
                    // code.
                    check(lane, lane.game->ExitCode(0ms) == 0, "the resuming start failed");
                    lane.game.reset();
                    ++resumes;
                    const std::string output = BrixoTest::ReadText(lane.Output());
                    const std::string resumed =
                        "Saved game resumed: classic, score " + std::to_string(lane.lastGame.value("score", -1));
                    check(lane, output.find(resumed) != std::string::npos, "no line \"" + resumed + "\"");
                    check(lane, output.find("Saved game not resumed") == std::string::npos,
                          "the saved game was refused");
                    // A copy, because afterKill() replaces lastGame with what the resuming run
                    // left behind.
                    const json saved = lane.lastGame;
                    afterKill(lane);  // the same checks: integrity and best
                    check(lane, lane.lastGame.is_object(), "the resumed game is no longer saved");
                    if (lane.lastGame.is_object())
                        for (const char* field : {"board", "nextGeometrics", "score", "placeBooms"})
                            check(lane, Same(lane.lastGame, saved, field),
                                  std::string("the resumed game's ") + field + " differs from the saved one:\n" +
                                      saved.value(field, json()).dump() + "\n" +
                                      lane.lastGame.value(field, json()).dump());
                    survived += lane.failures == 0;
                    lane.phase = Lane::Phase::Idle;
                    break;
                }
            }
        }
        // Keeps the polling from using a whole core; kills land within a few milliseconds of their
        // drawn time, which is fine for random moments.
        std::this_thread::sleep_for(5ms);
    }
    // The figure the README quotes.
    std::printf("kill loop: %d kills, %d survived, %d resumes checked\n", kills, survived, resumes);
    EXPECT_EQ(survived, KILLS);
    // Guards against an empty success: if most kills came before the first save, every check could
    // pass with hardly any game resumed.
    EXPECT_GT(resumes, KILLS / 2) << "most kills should land on a saved game";
}

}  // namespace
}  // namespace Engine
