#include <gtest/gtest.h>

#include <any>
#include <array>

#include "FirstFitPlayer.h"
#include "flow/GameFixtures.h"
#include "game/listeners/ScoreRule.h"

using namespace Blocks;
using namespace Blocks::Testing;

namespace {

// Adds up each clean-up's points as the rules report them.
struct ClearPoints : Fundamental::Game::IGameListener {
    explicit ClearPoints(BrixoGame& g) : game(g) { game.AddListener(this); }
    ~ClearPoints() override { game.RemoveListener(this); }
    void OnInitialized(Fundamental::Game::IGame&) override {}
    void OnStateEnter(Fundamental::Game::IGame&, Fundamental::Game::IState&) override {}
    void OnStateUpdate(Fundamental::Game::IGame&, Fundamental::Game::IState&) override {}
    void OnStateFinish(Fundamental::Game::IGame&, Fundamental::Game::IState& state,
                       const Fundamental::Game::Args&) override {
        if (&state == game.cleanUp.get()) total += ScoreRule::ClearPoints(game.cleanUp->result);
    }
    void OnExecute(Fundamental::Game::IGame&, Fundamental::Game::ICommand&) override {}
    BrixoGame& game;
    int64_t total = 0;
};

}  // namespace

// Placing the last piece of an offer deals the next three into the same
// slots before the move is over: the points are those of the piece the
// player saw and dropped, not of the one dealt after it.
TEST(GameScore, ScoresThePieceAsOfferedEvenWhenItsDropDealsTheNextOffer) {
    for (const MasterMode& mode : {Classic(), Regions(), Border(), Bombs(3, 6)}) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            BrixoGame game;
            game.masterMode = mode;
            game.Seed(seed);
            ClearPoints clears(game);
            game.Initialized();
            int64_t placed = 0;
            int lastOfOffer = 0;
            for (;;) {
                std::array<int, BrixoGame::NUM_NEXT_BLOCK> offered{};
                int left = 0;
                for (int s = 0; s < BrixoGame::NUM_NEXT_BLOCK; ++s) {
                    const NextGeometric& piece = game.NextGeometricAt(s);
                    offered[static_cast<std::size_t>(s)] = ScoreRule::PlacementPoints(*piece.values);
                    left += piece.removed ? 0 : 1;
                }
                const std::size_t before = game.moveLog.moves.size();
                const bool playing = game.CurrentState() == game.playing.get();
                if (!BrixoTest::PlayFirstFit(game)) break;
                if (!playing) continue;
                placed += offered[static_cast<std::size_t>(game.moveLog.moves.at(before).slot)];
                lastOfOffer += left == 1 ? 1 : 0;
            }
            ASSERT_GT(lastOfOffer, 0) << "no offer was played out";
            EXPECT_EQ(game.score, placed + clears.total) << mode.id << " seed " << seed;
        }
    }
}

// Whoever shows the score hears every scoring, clean-ups that find nothing
// included, and the changes it hears add up to the score; a game that does
// not score (a tutorial's) stays at 0 and tells nobody.
TEST(GameScore, TellsEveryScoringWithTheScoreBeforeIt) {
    for (const bool scoring : {true, false}) {
        BrixoGame game;
        game.masterMode = Classic();
        game.Seed(3);
        game.scoring = scoring;
        int told = 0;
        int64_t added = 0;
        game.scoreChanged = [&](int32_t previous) {
            ++told;
            added += game.score - previous;
        };
        game.Initialized();
        int placements = 0;
        while (game.CurrentState() == game.playing.get() && BrixoTest::PlayFirstFit(game)) ++placements;
        ASSERT_GT(placements, 5);
        if (!scoring) {
            EXPECT_EQ(game.score, 0);
            EXPECT_EQ(told, 0);
            continue;
        }
        EXPECT_EQ(told, 2 * placements) << "each placement, then its clean-up";
        EXPECT_EQ(added, game.score);
    }
}
