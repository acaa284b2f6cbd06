/*
 * Plays each catalog mode to its end twice, once per bot, and compares the bot's choice with
 * Oracle::PlainGreedyChoice before carrying it out. The bot's own drop moves the game on, and the
 * first difference stops the test.
 */
#include "SimBot.h"

#include <gtest/gtest.h>

#include "ModeCatalog.h"
#include "PlainBot.h"
#include "game/board/ListExtension.h"
#include "game/flow/BrixoStates.h"

using namespace Blocks;
using namespace Blocks::Sim;

// The bitboard player must choose exactly the drop the plain one on grid
// copies chooses, on every position of whole games of every board and rule.
// Both bit counts: popcnt where the CPU has it, and the portable one.
TEST(SimBot, ChoosesAsThePlainRatingDoesOnEveryPositionOfWholeGames) {
    const ModeCatalog catalog = ModeCatalog::Load(ModeCatalog::ShippedMaster());
    const SimBot best(SimBot::Kind::Greedy);
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_EQ(best.UsesPopcnt(), static_cast<bool>(__builtin_cpu_supports("popcnt")));
#endif
    const SimBot portable(SimBot::Kind::Greedy, SimBot::BitCount::Portable);
    EXPECT_FALSE(portable.UsesPopcnt());
    int positions = 0;
    for (const MasterMode& mode : catalog.Modes()) {
        // The pairs hold references, so both bots must outlive the loop; the two seeds are set
        // separately for each bot's game.
        for (const auto& [seed, bot] : {std::pair<uint64_t, const SimBot&>{3u, best}, {4u, portable}}) {
            SCOPED_TRACE(mode.id + " seed " + std::to_string(seed) + (bot.UsesPopcnt() ? " popcnt" : ""));
            ListExtension::Seed(seed);
            BrixoGame game;
            game.masterMode = mode;
            game.Initialized();
            while (game.CurrentState() != game.end.get()) {
                if (game.CurrentState() == static_cast<Fundamental::Game::IState*>(game.revive.get())) {
                    // Answers true while the log holds no revive and false from then on; there is
                    // no drop to compare in this state.
                    ReviveCommand revive(game.moveLog.RevivesTaken() == 0);
                    game.Execute(revive);
                    continue;
                }
                const auto fast = bot.Choose(game);
                const auto plain = Oracle::PlainGreedyChoice(game);
                ASSERT_EQ(fast.has_value(), plain.has_value());
                // Outside the end and revive states a drop must exist; stopping here also keeps
                // the lines below from reading an empty optional.
                ASSERT_TRUE(fast.has_value());
                ASSERT_EQ(fast->IndexBlock, plain->IndexBlock) << "placement " << positions;
                ASSERT_EQ(fast->x, plain->x);
                ASSERT_EQ(fast->y, plain->y);
                ++positions;
                InsertCommand move = *fast;
                game.Execute(move);
            }
        }
    }
    // Guards against a run that passes because it compared hardly anything.
    EXPECT_GT(positions, 1000);
}
