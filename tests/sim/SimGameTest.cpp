/*
 * Plays bot games and holds their records to rules that are true whatever moves were made, so no
 * exact score is written down. A second test plays one seed twice and compares the results, and
 * the last fills SimStats by hand with numbers whose summary is easy to work out.
 */
#include "SimGame.h"

#include <gtest/gtest.h>

#include "ModeCatalog.h"
#include "SimStats.h"
#include "game/board/ListExtension.h"

using namespace Blocks;
using namespace Blocks::Sim;

TEST(SimGame, EveryShippedModePlaysToItsEnd) {
    const ModeCatalog catalog = ModeCatalog::Load(ModeCatalog::ShippedMaster());
    for (const MasterMode& mode : catalog.Modes()) {
        for (auto kind : {SimBot::Kind::Greedy, SimBot::Kind::Random}) {
            SCOPED_TRACE(mode.id);
            ListExtension::Seed(9);
            const GameRecord r = PlayGame(mode, SimBot(kind), true);
            EXPECT_TRUE(r.ended == EndGame::OutOfMove || r.ended == EndGame::BoomExplode);
            if (!mode.Bomb.enable) {
                EXPECT_NE(r.ended, EndGame::BoomExplode);
            }
            // Revives are allowed here, so the bot must have used up the mode's whole count before
            // the game ended.
            EXPECT_EQ(r.revives, mode.Revive->count);
            EXPECT_GT(r.placements, 3);
            // One timing is kept for each deal.
            EXPECT_EQ(r.deals, static_cast<int>(r.dealMicros.size()));
            // Every placement scores at least two cells; clears add ten (forty a ring) each.
            const int clears = r.rows + r.columns + r.regions;
            // A floor, not the exact score: 20 placements, 3 clears and 1 ring need at least 40 +
            // 30 + 40 = 110.
            EXPECT_GE(r.score, 2 * r.placements + 10 * clears + 40 * r.rings);
            if (mode.Shape == Shape::QUAD) {
                EXPECT_EQ(r.rows + r.columns, 0);
            }
            if (!mode.sudoku) {
                EXPECT_EQ(r.regions, 0);
            }
        }
    }
}

TEST(SimGame, SameSeedSameGame) {
    const MasterMode mode = *ModeCatalog::Load(ModeCatalog::ShippedMaster()).Find("bomb");
    ListExtension::Seed(42);
    const GameRecord a = PlayGame(mode, SimBot(SimBot::Kind::Random), false);
    // Without seeding again the second game would go on from where the first left the generator.
    ListExtension::Seed(42);
    const GameRecord b = PlayGame(mode, SimBot(SimBot::Kind::Random), false);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.placements, b.placements);
    EXPECT_EQ(a.revives, 0);
}

TEST(SimStats, SummarisesScoresAndEnds) {
    SimStats stats{"classic", {}};
    // The median is the middle score, 30, while the average is 200 / 5 = 40, so the two cannot be
    // mixed up.
    for (int score : {10, 20, 30, 40, 100}) {
        GameRecord r;
        r.score = score;
        r.ended = score == 100 ? EndGame::BoomExplode : EndGame::OutOfMove;
        r.deals = 2;
        // Five games with timings 1 and 3 average to 2.0, which the "mean" check below looks for.
        r.dealMicros = {1.0, 3.0};
        stats.Add(r);
    }
    const std::string json = stats.Json();
    EXPECT_NE(json.find("\"median\":30.0"), std::string::npos) << json;
    EXPECT_NE(json.find("\"max\":100.0"), std::string::npos) << json;
    EXPECT_NE(json.find("\"BoomExplode\":1"), std::string::npos) << json;
    EXPECT_NE(json.find("\"OutOfMove\":4"), std::string::npos) << json;
    EXPECT_NE(json.find("\"mean\":2.0"), std::string::npos) << json;
}
