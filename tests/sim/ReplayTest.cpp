/*
 * Plays whole games with the simulator's greedy bot and hands the recorded seed, move log and
 * score to GameReplay::Verify, which has to accept an untouched record and refuse a tampered one.
 * Play makes the records; the forgery table alters copies of them and looks for the expected words
 * in the refusal. The last test wraps a game as file text and checks the status and output of
 * RunReplayText.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "ModeCatalog.h"
#include "ReplayCommand.h"
#include "SimGame.h"
#include "game/board/ListExtension.h"
#include "game/replay/GameReplay.h"

using namespace Blocks;
using namespace Blocks::Sim;

namespace {

const ModeCatalog& Shipped() {
    static const ModeCatalog catalog = ModeCatalog::Load(ModeCatalog::ShippedMaster());
    return catalog;
}

// A whole game of the simulator's player, as a player's report would carry it.
struct Played {
    MasterMode mode;
    GameRecord record;
};

// The id must name a shipped mode, as the result of Find is dereferenced directly. The seed is set
// before PlayGame, which takes none itself; the tests then pass on record.seed, the one stored
// with the game, instead of this argument.
Played Play(const std::string& modeId, uint64_t seed) {
    Played p{*Shipped().Find(modeId), {}};
    ListExtension::Seed(seed);
    p.record = PlayGame(p.mode, SimBot(SimBot::Kind::Greedy), true);
    return p;
}

// Gives the index of the first revive, or -1 when the log has none; a caller that adds it to
// begin() must rule out -1 first.
int IndexOfRevive(const MoveLog& log) {
    for (std::size_t i = 0; i < log.moves.size(); ++i)
        if (log.moves[i].kind == Move::Kind::Revive) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST(GameReplay, ASimulatedGameReplaysToItsScoreInEveryMode) {
    for (const MasterMode& mode : Shipped().Modes()) {
        SCOPED_TRACE(mode.id);
        const Played p = Play(mode.id, 31);
        const ReplayReport r = GameReplay::Verify(p.mode, p.record.seed, p.record.log, p.record.score);
        EXPECT_TRUE(r.legal) << r.error;
        EXPECT_EQ(r.score, p.record.score);
        EXPECT_EQ(r.placements, p.record.placements);
        EXPECT_EQ(r.revives, p.record.revives);
        EXPECT_EQ(r.ended, p.record.ended);
        EXPECT_TRUE(r.over);
        // The log went through its text form, as it does in a report.
        EXPECT_TRUE(
            GameReplay::Verify(p.mode, p.record.seed, MoveLog::Decode(p.record.log.Encode()), p.record.score).legal);
    }
}

TEST(GameReplay, AForgedReportIsRefusedWithItsReason) {
    const Played classic = Play("classic", 5);
    const Played faster = Play("faster", 6);
    // With more than 30 placements mid is at least 15 (31 / 2), so the cases below can use both
    // moves[mid] and moves[mid - 1].
    ASSERT_GT(classic.record.placements, 30);
    ASSERT_GE(IndexOfRevive(classic.record.log), 0) << "the game needs a revive to tamper with";
    const int mid = classic.record.placements / 2;

    struct Case {
        const char* name;
        const Played& game;
        std::function<void(MasterMode&, uint64_t&, MoveLog&, int64_t&)> tamper;
        const char* reason;  // a part of the error; empty: any refusal
    };
    const Case cases[] = {
        {"a move shifted one cell", classic,
         [&](MasterMode&, uint64_t&, MoveLog& log, int64_t&) {
             Move& m = log.moves[static_cast<std::size_t>(mid)];
             // Keeps x within 0 to 9: 4 becomes 5, and 9 wraps round to 0.
             m.x = static_cast<int8_t>((m.x + 1) % 10);
         },
         ""},
        {"another seed", classic, [](MasterMode&, uint64_t& seed, MoveLog&, int64_t&) { seed ^= 1; }, ""},
        {"one point more", classic, [](MasterMode&, uint64_t&, MoveLog&, int64_t& score) { ++score; }, "reported"},
        {"a move after the end", classic,
         [](MasterMode&, uint64_t&, MoveLog& log, int64_t&) { log.Place(0, 0, 0, log.moves.back().timeMs + 500); },
         "already ended"},
        {"a revive nobody offered", classic,
         [&](MasterMode&, uint64_t&, MoveLog& log, int64_t&) {
             // The inserted revive has the same time as the one before it, yet the reason expected
             // is the missing offer, not the time.
             const auto at = log.moves.begin() + IndexOfRevive(log);
             log.moves.insert(at + 1, *at);
         },
         "no revive was offered"},
        {"a revive the mode does not allow", classic,
         [](MasterMode& mode, uint64_t&, MoveLog&, int64_t&) { mode.Revive->count = 0; }, "allows 0 revives"},
        {"a move back in time", classic,
         [&](MasterMode&, uint64_t&, MoveLog& log, int64_t&) {
             // One millisecond before the previous move: after a move at 8000 this one claims
             // 7999.
             log.moves[static_cast<std::size_t>(mid)].timeMs = log.moves[static_cast<std::size_t>(mid) - 1].timeMs - 1;
         },
         "does not come after"},
        {"a timed move long after the clock ran out", faster,
         [](MasterMode&, uint64_t&, MoveLog& log, int64_t&) {
             // The moves from index 10 on shift by the same amount, so their order and the gaps
             // between them stay; only the gap between moves 9 and 10 grows, by 60000 ms.
             for (std::size_t i = 10; i < log.moves.size(); ++i) log.moves[i].timeMs += 60000;
         },
         "after the clock ran out"},
        {"two timed moves in the same instant", faster,
         [](MasterMode&, uint64_t&, MoveLog& log, int64_t&) { log.moves[4].timeMs = log.moves[3].timeMs; },
         "does not come after"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases share one recorded game, so each tampers with fresh copies.
        MasterMode mode = c.game.mode;
        uint64_t seed = c.game.record.seed;
        MoveLog log = c.game.record.log;
        int64_t score = c.game.record.score;
        c.tamper(mode, seed, log, score);
        const ReplayReport r = GameReplay::Verify(mode, seed, log, score);
        EXPECT_FALSE(r.legal);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

TEST(ReplayCommand, ChecksAFileAndSaysWhy) {
    const Played p = Play("bomb", 12);
    const std::string good = ReplayFileText("bomb", p.record.seed, p.record.log.Encode(), p.record.score);
    const std::string higher = ReplayFileText("bomb", p.record.seed, p.record.log.Encode(), p.record.score + 1);
    // Status 0 goes with a game that checks out, 1 with a game whose claimed score is wrong, and 2
    // with text that cannot be replayed, such as bad JSON or an unknown mode.
    const struct {
        std::string text;
        int status;
        std::string says;
    } cases[] = {
        {good, 0, "score " + std::to_string(p.record.score)},
        {higher, 1, "claims " + std::to_string(p.record.score + 1)},
        {R"({"backupGame":{"modeId":"bomb","seed":"","moves":""}})", 2, "16 hex digits"},
        {R"({"mode":"nope","seed":"0000000000000001","moves":""})", 2, "unknown mode 'nope'"},
        {R"({"mode":"bomb","seed":"0000000000000001","moves":"AQ*"})", 2, "stray character"},
        {"[1,2", 2, "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        std::ostringstream out, err;
        EXPECT_EQ(RunReplayText(c.text, out, err, Shipped().Modes(), false), c.status);
        // The two streams are searched as one, so a case need not say which of them carries its
        // message.
        EXPECT_NE((out.str() + err.str()).find(c.says), std::string::npos) << out.str() << err.str();
    }
}
