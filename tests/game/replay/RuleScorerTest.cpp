/*
 * Plays whole games in four modes with twenty seeds each and compares the game's score with a sum
 * the test keeps itself. Before a move the points of the three offered pieces are noted. After it,
 * the move log tells which slot was used. A listener adds the clean-up points as that state
 * finishes, and the two sums together must equal the score. Scorer and listener are attached
 * before the game is initialized.
 */
#include <gtest/gtest.h>

#include <any>
#include <array>

#include "FirstFitPlayer.h"
#include "flow/GameFixtures.h"
#include "game/listeners/ScoreRule.h"
#include "game/replay/RuleScorer.h"

using namespace Blocks;
using namespace Blocks::Testing;

namespace {

// Adds up each clean-up's points as the rules report them.
struct ClearPoints : Fundamental::Game::IGameListener {
    explicit ClearPoints(BrixoGame& g) : game(g) { game.AddListener(this); }
    // Runs while the game still exists, because the listener is declared after the game and so is
    // destroyed first.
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
TEST(RuleScorer, ScoresThePieceAsOfferedEvenWhenItsDropDealsTheNextOffer) {
    for (const MasterMode& mode : {Classic(), Regions(), Border(), Bombs(3, 6)}) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            BrixoGame game;
            game.masterMode = mode;
            game.Seed(seed);
            RuleScorer scorer(game);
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
                // Taken before the move, this size is the index at which the move's own entry will
                // appear.
                const std::size_t before = game.moveLog.moves.size();
                const bool playing = game.CurrentState() == game.playing.get();
                if (!BrixoTest::PlayFirstFit(game)) break;
                // A step begun outside the playing state places no offered piece, so it adds
                // nothing to the sum.
                if (!playing) continue;
                placed += offered[static_cast<std::size_t>(game.moveLog.moves.at(before).slot)];
                // One piece left before the move means this drop emptied the offer.
                lastOfOffer += left == 1 ? 1 : 0;
            }
            ASSERT_GT(lastOfOffer, 0) << "no offer was played out";
            EXPECT_EQ(game.score, placed + clears.total) << mode.id << " seed " << seed;
        }
    }
}
