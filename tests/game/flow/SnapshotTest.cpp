/*
 * Saves a game in play, sends it through the encoded form and checks that a second game picks up
 * where the first stood. RawData copies the running game, is encoded, loses its live grids and is
 * decoded again. Resumer then fills the new game while Setup finishes and sends it on to Playing.
 */
#include <gtest/gtest.h>

#include "GameFixtures.h"
#include "game/flow/BrixoGame.h"

using namespace Blocks;
using namespace Blocks::Testing;
using Fundamental::Game::Args;
using Fundamental::Game::ICommand;
using Fundamental::Game::IGame;
using Fundamental::Game::IState;

namespace {

// Restores a snapshot the way the set-up view does: when Setup finishes,
// fill the game and go straight to Playing.
struct Resumer : Fundamental::Game::IGameListener {
    BrixoGame& game;
    // Held by reference and read when Setup finishes, so the snapshot must still exist when
    // Initialized runs.
    const BrixoGame::RawData& snapshot;
    // Registration has to come before Initialized is called, or the end of Setup would pass
    // unheard.
    Resumer(BrixoGame& g, const BrixoGame::RawData& s) : game(g), snapshot(s) { game.AddListener(this); }
    void OnInitialized(IGame&) override {}
    void OnStateEnter(IGame&, IState&) override {}
    void OnStateUpdate(IGame&, IState&) override {}
    void OnStateFinish(IGame&, IState& state, const Args&) override {
        // Other states finish too, and filling on each of them would put the saved position back
        // in the middle of play.
        if (&state != game.setup.get()) return;
        snapshot.Fill(game);
        // Listeners hear of a finish before the next-state rule is asked, so a rule set here
        // already decides the move out of Setup.
        game.setup->SetNextState(std::make_shared<Fundamental::Game::NextState>(game.playing.get()));
    }
    void OnExecute(IGame&, ICommand&) override {}
};

// What storage keeps: the encoded rows, shapes and flags, never the live grids.
BrixoGame::RawData ThroughStorage(const BrixoGame& game) {
    BrixoGame::RawData taken;
    taken.Copy(game);
    // Encoding works on what Copy took, and the lines below read the encoded fields, so these
    // steps cannot change places.
    taken.BeforeEncode();
    BrixoGame::RawData stored;
    stored.modeId = taken.modeId;
    stored.board.encodeValues = taken.board.encodeValues;
    stored.board.shape = taken.board.shape;
    for (const NextGeometric& slot : taken.nextGeometrics) {
        NextGeometric s;
        s.encodeValues = slot.encodeValues;
        s.shape = slot.shape;
        s.removed = slot.removed;
        stored.nextGeometrics.push_back(s);
    }
    stored.remainSpawn = taken.remainSpawn;
    stored.placeBooms = taken.placeBooms;
    stored.score = taken.score;
    stored.AfterDecode();
    return stored;
}

}  // namespace

TEST(Snapshot, ResumedGameHasTheSameBoardPiecesBombsAndScore) {
    for (const MasterMode& mode : {Bombs(2, 5), Border(), Regions()}) {
        SCOPED_TRACE(mode.id);
        StartedGame g(mode, 21);
        // Turns 0 to 2 use up the first set and turn 3 plays slot 0 of the next, so the snapshot
        // holds one played and two unplayed slots.
        for (int turn = 0; turn < 4; ++turn) {
            Position at;
            ASSERT_TRUE(g.FirstFit(turn % 3, at));
            g.Execute(InsertCommand(turn % 3, at.x, at.y));
        }
        ASSERT_TRUE(g.In(g.game.playing.get()));
        g.game.score = 137;
        const BrixoGame::RawData stored = ThroughStorage(g.game);
        EXPECT_EQ(stored.modeId, mode.id);

        BrixoGame resumed;
        resumed.masterMode = mode;
        Resumer resumer(resumed, stored);
        resumed.Initialized();
        EXPECT_EQ(resumed.CurrentState(), resumed.playing.get());
        EXPECT_EQ(resumed.board.Cells(), g.game.board.Cells());
        EXPECT_EQ(resumed.board.shape, g.game.board.shape);
        EXPECT_EQ(resumed.score, 137);
        EXPECT_EQ(resumed.boomModule.remainSpawn, g.game.boomModule.remainSpawn);
        EXPECT_EQ(resumed.boomModule.placeBooms, g.game.boomModule.placeBooms);
        for (int i = 0; i < 3; ++i) {
            // Compares the grids behind the pointers, since the resumed game may hold its own
            // copies.
            EXPECT_EQ(*resumed.nextGeometrics[i].values, *g.game.nextGeometrics[i].values);
            EXPECT_EQ(resumed.nextGeometrics[i].removed, g.game.nextGeometrics[i].removed);
        }
    }
}

TEST(Snapshot, OnlyTheUnplayedSlotIsOfferedAfterResume) {
    StartedGame g(Classic(), 4);
    g.SetSlots({"b4_1", "b5_2", "b6_1"});
    g.Execute(InsertCommand(0, 0, 0));
    g.Execute(InsertCommand(2, 0, 9));
    const BrixoGame::RawData stored = ThroughStorage(g.game);

    BrixoGame resumed;
    resumed.masterMode = Classic();
    Resumer resumer(resumed, stored);
    resumed.Initialized();
    EXPECT_TRUE(resumed.nextGeometrics[0].removed);
    EXPECT_FALSE(resumed.nextGeometrics[1].removed);
    EXPECT_TRUE(resumed.nextGeometrics[2].removed);
    // The last piece played: a fresh set, as in the game that was saved.
    InsertCommand last(1, 5, 5);
    resumed.Execute(last);
    EXPECT_EQ(resumed.CurrentState(), resumed.playing.get());
    for (const NextGeometric& slot : resumed.nextGeometrics) EXPECT_FALSE(slot.removed);
}
