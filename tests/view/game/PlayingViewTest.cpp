#include <gtest/gtest.h>

#include "game/GameViewFixture.h"
#include "game/GameViewsFixture.h"
#include "game/flow/BrixoStates.h"
#include "view/game/BaseStateView.h"

namespace BrixoTest {
namespace {

using Blocks::BrixoGame;

// The clean-up is another view's business; this one only proves that a
// view joining the list hears the result, and holds nothing.
class CleanUpProbe : public Blocks::BaseStateView<BrixoGame, Blocks::CleanUpState> {
public:
    std::vector<Blocks::CleanUpResult> results;
    using BaseStateView::OnFinish;
    void OnFinish(BrixoGame&, Blocks::CleanUpState& state, const Fundamental::Game::Args&) override {
        results.push_back(state.result);
        RequestNextState();
    }
};

const std::vector<std::string> ROW_GAP = {"....222222", "..........", "..........", "..........", "..........",
                                          "..........", "..........", "..........", "..........", ".........."};

class PlayingViewTest : public GameViewFixture {
protected:
    void SetUp() override {
        view->AddStateView(probe);
        Resume(Mode("classic"), GridOf(ROW_GAP),
               {Piece(GridOf({"5555"})), Piece(GridOf({"3"})), Piece(GridOf({"44", "44"}))});
        ASSERT_EQ(Game().CurrentState(), Game().playing.get());
    }
    void Drop(int i, int x, int y) { Release(Grab(i, BoardCell(x, y))); }
    CleanUpProbe probe;
};

TEST_F(PlayingViewTest, ADropThatCompletesARowPlacesThePieceAndTheRowIsCleared) {
    const Engine::Vector2 pointer = Grab(0, BoardCell(0, 0));
    // While held over the gap, the row that would clear takes the piece's colour.
    const Engine::Color five = Board().ViewAt(9, 0).FrontImage().GetColor();
    EXPECT_EQ(five, Board().ViewAt(9, 0)._colors[4]);
    EXPECT_EQ(Board().ViewAt(5, 0).FrontImage().GetColor(), five);

    Release(pointer);
    ASSERT_EQ(listener.inserts.size(), 1u);
    EXPECT_EQ(listener.inserts[0].IndexBlock, 0);
    EXPECT_EQ(listener.inserts[0].x, 0);
    EXPECT_EQ(listener.inserts[0].y, 0);
    EXPECT_TRUE(Game().NextGeometricAt(0).removed);
    EXPECT_EQ(PieceView(0).LocalScale().x, 0) << "the placed piece is hidden";

    Frames(10);  // the insert pause ends, the clean-up runs
    ASSERT_EQ(probe.results.size(), 1u);
    EXPECT_TRUE(probe.results[0].rows.at(0));
    EXPECT_EQ(probe.results[0].Total(), 1);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(Game().board.ValueAt(x, 0), 0) << x;
    EXPECT_EQ(Game().CurrentState(), Game().playing.get()) << "two pieces remain";
    EXPECT_EQ(listener.Count("OnRejectInsertCommand"), 0);
}

TEST_F(PlayingViewTest, ASecondDropWhileThePlacementIsStillShowingIsSentBack) {
    Release(Grab(0, BoardCell(0, 0)));
    ASSERT_EQ(listener.inserts.size(), 1u);
    // Within the 0.1 s the placement is shown, the game is still held in Playing.
    const Engine::Vector3 at = PieceView(1).WorldPosition();
    input().PointerDown({at.x, at.y});
    input().PointerMove({at.x, at.y + 20});
    Frames(1);
    const Engine::Vector2 pointer = MoveTo(1, {at.x, at.y + 20}, BoardCell(5, 5));
    Release(pointer);
    EXPECT_EQ(listener.inserts.size(), 1u);
    EXPECT_FALSE(Game().NextGeometricAt(1).removed);
    EXPECT_EQ(Game().board.ValueAt(5, 5), 0);
    EXPECT_EQ(listener.Count("OnRejectInsertCommand"), 1);
}

TEST_F(PlayingViewTest, ADropOffTheBoardGoesBackAndIsReportedAsRejected) {
    Engine::Vector3 off = BoardCell(0, 9);
    off.x -= 2 * Board().cellSize();  // two pitches left of the board
    const Engine::Vector2 pointer = Grab(1, off);
    EXPECT_GT(PieceView(1).LocalPosition().y, 100);
    Release(pointer);

    EXPECT_EQ(listener.Count("OnRejectInsertCommand"), 1);
    EXPECT_TRUE(listener.inserts.empty());
    EXPECT_FALSE(Game().NextGeometricAt(1).removed);
    EXPECT_EQ(Game().CurrentState(), Game().playing.get());
    EXPECT_EQ(view->snapBlock->WorldPosition().y, Blocks::BlockView::SNAP_HIDE_Y);
    Frames(240);
    EXPECT_EQ(PieceView(1).LocalPosition(), (Engine::Vector3{0, 0, 0}));
}

TEST_F(PlayingViewTest, ADropOnOccupiedCellsIsRefusedAndChangesNothing) {
    const auto before = *Game().board.values;
    const Engine::Vector2 pointer = Grab(1, BoardCell(6, 0));
    Release(pointer);
    EXPECT_EQ(listener.Count("OnRejectInsertCommand"), 1);
    EXPECT_EQ(*Game().board.values, before);
}

TEST_F(PlayingViewTest, TheClearPreviewIsWorkedOutOnlyWhenTheCellUnderThePieceChanges) {
    Blocks::PlayingView& playing = view->GetPlayingView();
    Engine::Vector2 pointer = Grab(1, BoardCell(3, 4));
    const int first = playing.PredictCount();
    EXPECT_EQ(playing.preSnapX, 3);
    EXPECT_EQ(playing.preSnapY, 4);

    Engine::Vector3 inside = BoardCell(3, 4);
    inside.x += 12;
    inside.y -= 9;
    pointer = MoveTo(1, pointer, inside);
    EXPECT_EQ(playing.PredictCount(), first) << "same cell";

    pointer = MoveTo(1, pointer, BoardCell(4, 4));
    EXPECT_EQ(playing.PredictCount(), first + 1);
    EXPECT_EQ(playing.preSnapX, 4);
    // The shadow sits on the cell under the piece.
    const Engine::Vector3 shadow = view->snapBlock->FirstItemPosition();
    EXPECT_NEAR(shadow.x, BoardCell(4, 4).x, 0.01);
    EXPECT_NEAR(shadow.y, BoardCell(4, 4).y, 0.01);
    Release(pointer);
}

// A piece held still is fully lifted, which can put it over the bottom rows;
// letting go must still send it back, quick tap or long press alike.
TEST_F(PlayingViewTest, APressWithoutMovementIsNeverAPlacement) {
    const Blocks::IntGrid before = *Game().board.values;
    int rejected = 0;
    for (const int hold : {0, 15, 30}) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("piece " + std::to_string(i) + " held " + std::to_string(hold) + " frames");
            const Engine::Vector3 at = PieceView(i).WorldPosition();
            input().PointerDown({at.x, at.y});
            Frames(hold);
            input().PointerUp({at.x, at.y});
            Frames(1);
            EXPECT_EQ(listener.Count("OnRejectInsertCommand"), ++rejected);
            EXPECT_EQ(listener.Count("InsertCommand"), 0);
            Frames(120);  // back in its slot
        }
    }
    EXPECT_EQ(*Game().board.values, before);
}

// The third piece placed brings a new set: each new piece pops into its
// slot, untouched by the return of the piece dropped there.
TEST_F(PlayingViewTest, ANewSetPopsIntoTheSlotsOfThePiecesJustDropped) {
    Drop(0, 0, 9);
    Frames(20);
    Drop(1, 9, 9);
    Frames(20);
    Drop(2, 0, 4);
    auto dealt = [this] { return Game().CurrentState() == Game().playing.get() && !Game().NextGeometricAt(2).removed; };
    for (int i = 0; i < 60 && !dealt(); ++i) Frames(1);
    ASSERT_TRUE(dealt());
    Frames(15);  // past the 0.2 s pop-in
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PieceView(i).LocalPosition(), (Engine::Vector3{0, 0, 0})) << i;
        EXPECT_FLOAT_EQ(PieceView(i).GridContainer().CellSize().x, PieceView(i).SmallSize()) << i;
    }
    Frames(120);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PieceView(i).LocalPosition(), (Engine::Vector3{0, 0, 0})) << i;
}

// Pieces rest in the tray at their small size, but one of five cells is
// drawn smaller so that it keeps to its slot: no piece spans more than the
// tray's span, runs into its neighbour or leaves the screen.
TEST_F(PlayingViewTest, EveryPieceKeepsToItsSlotInTheTray) {
    using Blocks::BlockView;
    const std::vector<std::vector<Blocks::NextGeometric>> sets{
        {Piece(GridOf({"11111"})), Piece(GridOf({"22222"})), Piece(GridOf({"33333"}))},
        {Piece(GridOf({"1", "1", "1", "1", "1"})), Piece(GridOf({"22", "22"})), Piece(GridOf({"3333"}))},
    };
    for (const auto& pieces : sets) {
        Resume(Mode("classic"), GridOf(Rows({})), pieces);
        Frames(30);
        float lastRight = -Engine::Scene::DESIGN_WIDTH / 2;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const BlockView& piece = PieceView(i);
            const float pitch = piece.cellSize();
            const float across = pitch * static_cast<float>(piece.Width());
            const float up = pitch * static_cast<float>(piece.Height());
            EXPECT_LE(std::max(across, up), BlockView::TRAY_SPAN + 1e-3f);
            if (std::max(piece.Width(), piece.Height()) < 5) {
                EXPECT_FLOAT_EQ(piece.GridContainer().CellSize().x, BlockView::SMALL_SIZE) << "only long pieces shrink";
            }
            const float x = piece.WorldPosition().x;
            EXPECT_GT(x - across / 2, lastRight) << "clear of the piece before it";
            lastRight = x + across / 2;
        }
        EXPECT_LT(lastRight, Engine::Scene::DESIGN_WIDTH / 2);
    }
}

// A piece taken straight up from its slot comes over the bottom row. When
// the last piece landed on that very cell and its row cleared, the next
// drag must still work out what it would clear there.
TEST_F(PlayingViewTest, TheNextDragOverTheLastLandingCellIsWorkedOutAgain) {
    Blocks::PlayingView& playing = view->GetPlayingView();
    const std::vector<Blocks::NextGeometric> pieces{Piece(GridOf({"3"})), Piece(GridOf({"4"})),
                                                    Piece(GridOf({"44", "44"}))};
    auto liftAndNudge = [this] {
        const Engine::Vector3 at = PieceView(1).WorldPosition();
        input().PointerDown({at.x, at.y});
        Frames(15);
        input().PointerMove({at.x, at.y + 170});
        Frames(1);
    };
    // Which cell does the single cell of slot 1 come over?
    Resume(Mode("classic"), GridOf(Rows({})), pieces);
    liftAndNudge();
    const int x = playing.preSnapX;
    const int y = playing.preSnapY;
    ASSERT_GE(y, 0) << "the piece is over the board";
    Release({-600, 600});
    Frames(120);

    // Its row full but for that cell: the piece of slot 0 completes it there.
    std::vector<std::string> rows = Rows({});
    rows[static_cast<std::size_t>(y)] = std::string(10, '2');
    rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '.';
    Resume(Mode("classic"), GridOf(rows), pieces);
    Drop(0, x, y);
    Frames(40);  // placed, cleared, playing again
    ASSERT_EQ(Game().CurrentState(), Game().playing.get());
    ASSERT_EQ(Game().board.Cells().At(y, x), 0) << "the row was cleared";
    const int before = playing.PredictCount();
    liftAndNudge();
    EXPECT_EQ(playing.preSnapX, x);
    EXPECT_EQ(playing.preSnapY, y);
    EXPECT_EQ(playing.PredictCount(), before + 1);
    Release({-600, 600});
}

// Nothing but single cells fit on this board: the square fades out and
// cannot be lifted, the single cell still can.
class NoFitTest : public GameViewFixture {};

TEST_F(NoFitTest, APieceThatFitsNowhereTurnsGreyAndCannotBeLifted) {
    std::vector<std::string> rows(10, "1.1.1.1.1.");
    Resume(Mode("classic"), GridOf(rows),
           {Piece(GridOf({"44", "44"})), Piece(GridOf({"3"})), Piece(GridOf({"2"}), true)});
    ASSERT_EQ(Game().CurrentState(), Game().playing.get());

    Frames(60);  // the one-second fade
    Blocks::BlockView& square = PieceView(0);
    EXPECT_EQ(square.ViewAt(0, 0).FrontImage().GetColor(), square.ViewAt(0, 0).Gray);
    EXPECT_FALSE(square.Draggable()->Enable());
    EXPECT_TRUE(PieceView(1).Draggable()->Enable());
    EXPECT_NE(PieceView(1).ViewAt(0, 0).FrontImage().GetColor(), PieceView(1).ViewAt(0, 0).Gray);

    const Engine::Vector3 at = square.WorldPosition();
    input().PointerDown({at.x, at.y});
    Frames(15);
    input().PointerMove({at.x + 100, at.y + 200});
    Frames(2);
    EXPECT_EQ(square.LocalPosition(), (Engine::Vector3{0, 0, 0}));
    input().PointerUp({at.x + 100, at.y + 200});
    Frames(1);
    EXPECT_EQ(listener.Count("OnRejectInsertCommand"), 0);
}

// A timed mode: the clock runs only in Playing and while the menu is closed.
class TimedPlayingTest : public GameViewFixture {};

TEST_F(TimedPlayingTest, TheClockStopsUnderTheMenuAndEndsTheGameWithATimeOut) {
    Blocks::MasterMode mode = Mode("timed");
    mode.Timer = Blocks::Timer{true, Blocks::TimerReset::None, 1};
    bool menu = false;
    view->isMenuShowing = [&menu] { return menu; };
    Resume(mode, GridOf(ROW_GAP), {Piece(GridOf({"5555"})), Piece(GridOf({"3"})), Piece(GridOf({"2"}))});
    const float left = Game().timeRemain;
    EXPECT_LT(left, 1.f);

    menu = true;
    Frames(120);
    EXPECT_FLOAT_EQ(Game().timeRemain, left);
    menu = false;
    Frames(70);
    EXPECT_EQ(Game().ended, Blocks::EndGame::TimeOut);
    EXPECT_EQ(Game().CurrentState(), Game().end.get());
    EXPECT_EQ(listener.Count("EndGame"), 1);
    EXPECT_FALSE(view->GetPlayingView().CountdownRunning());
    EXPECT_FALSE(view->allowBackup);
}

}  // namespace
}  // namespace BrixoTest
