#include "game/flow/BrixoGame.h"

#include <gtest/gtest.h>

#include <set>

#include "GameFixtures.h"
#include "game/board/Pattern.h"
#include "game/flow/AddGeometricState.h"

using namespace Blocks;
using namespace Blocks::Testing;
using Fundamental::Game::Args;
using Fundamental::Game::ICommand;
using Fundamental::Game::IGame;
using Fundamental::Game::IGameListener;
using Fundamental::Game::IState;

namespace {

// Behaves like the state views: pauses on every entry, and records what happened.
struct ViewLike : IGameListener {
    BrixoGame& game;
    std::vector<const IState*> entered;
    std::vector<CleanUpResult> results;
    int executed = 0;
    explicit ViewLike(BrixoGame& g) : game(g) { game.AddListener(this); }
    void OnInitialized(IGame&) override {}
    void OnStateEnter(IGame&, IState& state) override {
        entered.push_back(&state);
        game.Pause("PAUSE_BY_STATE_VIEW");
    }
    void OnStateUpdate(IGame&, IState&) override {}
    void OnStateFinish(IGame&, IState& state, const Args&) override {
        if (&state == game.cleanUp.get()) results.push_back(game.cleanUp->result);
    }
    void OnExecute(IGame&, ICommand&) override { ++executed; }
    void Release() { game.UnPause("PAUSE_BY_STATE_VIEW"); }
};

int Count(const IntGrid& g, int value) {
    int n = 0;
    for (int y = 0; y < g.Height(); ++y)
        for (int x = 0; x < g.Width(); ++x) n += g.At(y, x) == value;
    return n;
}

}  // namespace

TEST(BrixoGame, NewGameOfEachLayoutWaitsInPlayingWithThreePieces) {
    struct Case {
        MasterMode mode;
        int side;
        int blocked;
    } cases[] = {{Classic(), 10, 0}, {Regions(), 9, 0}, {Border(), 10, 16}};
    for (const Case& c : cases) {
        StartedGame g(c.mode);
        SCOPED_TRACE(c.mode.id);
        EXPECT_TRUE(g.In(g.game.playing.get()));
        EXPECT_EQ(g.game.board.Width(), c.side);
        EXPECT_EQ(Count(g.game.board.Cells(), -1), c.blocked);
        EXPECT_EQ(g.game.score, 0);
        ASSERT_EQ(g.game.nextGeometrics.size(), 3u);
        for (const NextGeometric& slot : g.game.nextGeometrics) {
            EXPECT_FALSE(slot.removed);
            EXPECT_TRUE(slot.values->Frozen()) << "slots point at the catalogue's own pieces";
        }
    }
    StartedGame ring(Border());
    for (int i = 3; i <= 6; ++i) EXPECT_EQ(ring.game.board.ValueAt(i, i), -1);
}

TEST(BrixoGame, EveryMoveWaitsForTheViewsPause) {
    BrixoGame game;
    game.masterMode = Classic();
    ViewLike view(game);
    game.Initialized();
    ASSERT_EQ(view.entered.size(), 1u);  // Start finished at once but the move waits
    EXPECT_EQ(view.entered[0], game.start.get());
    view.Release();
    view.Release();
    view.Release();
    const std::vector<const IState*> expected = {game.start.get(), game.setup.get(), game.addGeometric.get(),
                                                 game.playing.get()};
    EXPECT_EQ(view.entered, expected);
}

TEST(BrixoGame, PlacementThatFillsARowClearsItAndReportsTheResult) {
    BrixoGame game;
    game.masterMode = Classic();
    ViewLike view(game);
    ListExtension::Seed(3);
    game.Initialized();
    for (int i = 0; i < 3; ++i) view.Release();
    ASSERT_EQ(game.CurrentState(), game.playing.get());
    // Row 9 full but for the cells under slot 0's piece's bottom row.
    const IntGrid& piece = *game.nextGeometrics[0].values;
    const int bottom = piece.Height() - 1;
    for (int x = 0; x < 10; ++x) game.board.Cells().Set(9, x, 2);
    for (int i = 0; i < piece.Width(); ++i)
        if (piece.At(bottom, i)) game.board.Cells().Set(9, i, 0);
    const int top = 9 - bottom;
    // Cells of the piece above the bottom row land on empty cells of rows top..8.
    InsertCommand insert(0, 0, top);
    game.Execute(insert);
    EXPECT_EQ(view.executed, 1);
    EXPECT_TRUE(game.nextGeometrics[0].removed);
    view.Release();  // Playing's view done: enter CleanUp, which finishes at once
    ASSERT_EQ(view.results.size(), 1u);
    const CleanUpResult& r = view.results[0];
    EXPECT_TRUE(r.rows[9]);
    EXPECT_EQ(r.NumRowFull(), 1);
    EXPECT_TRUE(r.quads.empty()) << "arrays a mode does not check stay empty";
    EXPECT_TRUE(r.sudoku.empty());
    for (int x = 0; x < 10; ++x) EXPECT_EQ(game.board.ValueAt(x, 9), 0);
    view.Release();
    EXPECT_EQ(game.CurrentState(), game.playing.get());
}

TEST(BrixoGame, RejectedDropChangesNothingAndNoListenerHears) {
    StartedGame g(Classic());
    ViewLike view(g.game);
    g.Fill(1);
    g.Execute(InsertCommand(0, 0, 0));
    g.Execute(InsertCommand(7, 0, 0));  // no such slot
    EXPECT_EQ(view.executed, 0);
    EXPECT_FALSE(g.game.nextGeometrics[0].removed);
    EXPECT_TRUE(g.In(g.game.playing.get()));
}

TEST(BrixoGame, NextStateAfterEachOfThePieces) {
    // Slot 0 is a 1x2 straight that goes into the top-left corner. On the
    // first board nothing clears; on the second row 0 (and column 0) does.
    const std::vector<std::string> quiet = {
        "..###.####", "#.########", "##.#######", "###.######", "####.#####",
        ".####.####", "######.###", "#######.##", "########.#", "#########.",
    };
    const std::vector<std::string> rowClears = {
        "..########", "#.########", "##.#######", "###.######", "####.#####",
        "#####.####", "######.###", "#######.##", "########.#", "#########.",
    };
    auto nearlyFull = [](StartedGame& g, const std::vector<std::string>& rows) { g.Paint(rows); };
    // The last piece of a set: a new set comes, however full the board.
    {
        StartedGame g(Classic(), 5);
        ViewLike view(g.game);
        g.SetSlots({"b4_1", "b3", "b3"});
        g.game.nextGeometrics[1].removed = g.game.nextGeometrics[2].removed = true;
        nearlyFull(g, quiet);
        g.Execute(InsertCommand(0, 0, 1));  // wrong place: (0,1) is taken
        EXPECT_EQ(view.executed, 0);
        g.Execute(InsertCommand(0, 0, 0));  // CleanUp runs at once (nobody paused Playing)
        view.Release();
        const std::vector<const IState*> expected = {g.game.cleanUp.get(), g.game.addGeometric.get()};
        EXPECT_EQ(view.entered, expected);
    }
    // A piece remains but fits nowhere: out of moves, through Revive.
    {
        StartedGame g(Classic(), 6);
        g.SetSlots({"b4_1", "b3", "b5_1"});
        nearlyFull(g, quiet);
        g.Execute(InsertCommand(0, 0, 0));
        EXPECT_TRUE(g.In(g.game.revive.get()));
        EXPECT_EQ(g.game.ended, EndGame::OutOfMove);
    }
    // One that still fits keeps the game in Playing.
    {
        StartedGame g(Classic(), 7);
        g.SetSlots({"b4_1", "b3", "b5_1"});
        nearlyFull(g, rowClears);
        g.Execute(InsertCommand(0, 0, 0));  // row 0 clears: room for the straight
        EXPECT_TRUE(g.In(g.game.playing.get()));
        EXPECT_EQ(g.game.ended, EndGame::None);
    }
}
