/*
 * Builds a complete game view without a device: in-memory storage, a scene, a hand-stepped frame
 * loop and a listener that records what it is told. Tests describe boards and pieces as text
 * through GridOf and Piece, start a game with InitGame or Resume, and then let time pass only
 * through Frames. Moves go through the real input path, as Grab presses and drags a piece, MoveTo
 * corrects its place and Release lets go. The pointer position that Grab and MoveTo return has to
 * be handed on to the next call.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/storage/MemoryStorage.h"
#include "engine/FrameLoop.h"
#include "engine/ui/Scene.h"
#include "game/board/ListExtension.h"
#include "game/flow/BrixoGame.h"
#include "view/listeners/BrixoListener.h"
#include "view/board/BlockDraggable.h"
#include "view/board/BlockView.h"
#include "view/game/BrixoView.h"
#include "view/game/PlayingView.h"
#include "view/theme/ThemeAsset.h"
#include "view/theme/ThemeSystem.h"
#include "Stepping.h"

namespace BrixoTest {

// One step at 60 frames a second, so a wait of 0.1 s is 6 frames and half a second is 30.
constexpr float FRAME = 1 / 60.f;

// Writes down what the views tell the in-game listeners.
class RecordingBrixoListener : public Fundamental::Game::Blocks::Listeners::BrixoListener {
public:
    // Names in the order the calls came; the two lists below keep copies of the arguments for
    // tests that look at the details.
    std::vector<std::string> calls;
    std::vector<Blocks::InsertCommand> inserts;
    std::vector<Blocks::CleanUpResult> cleanUps;

    void SetupGame(Blocks::BrixoView& view) override {
        // The base class must get this call too: tests expect listener.Game() to return the
        // running game, and nothing in this override sees to that.
        BrixoListener::SetupGame(view);
        calls.push_back("SetupGame");
    }
    void InsertCommand(const Blocks::InsertCommand& command) override {
        inserts.push_back(command);
        calls.push_back("InsertCommand");
    }
    void OnRejectInsertCommand(Blocks::BrixoView&) override { calls.push_back("OnRejectInsertCommand"); }
    void OnCleanUp(const Blocks::CleanUpResult& result) override {
        cleanUps.push_back(result);
        calls.push_back("OnCleanUp");
    }
    void EndGame(Blocks::BrixoView&) override { calls.push_back("EndGame"); }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

inline Blocks::MasterMode Mode(std::string id, bool sudoku = false, Blocks::Shape shape = Blocks::Shape::FULL) {
    Blocks::MasterMode mode;
    mode.id = std::move(id);
    mode.sudoku = sudoku;
    mode.Shape = shape;
    mode.Timer = Blocks::Timer{};
    return mode;
}

// Rows of text, one character a cell: '.' 0, '#' -1, a digit that value.
inline Blocks::Grid GridOf(const std::vector<std::string>& rows) {
    auto grid =
        std::make_shared<Blocks::IntGrid>(static_cast<int>(rows.size()), static_cast<int>(rows.at(0).size()), 0);
    for (int y = 0; y < grid->Height(); ++y)
        for (int x = 0; x < grid->Width(); ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            // The grid takes the row before the column, the reverse of the (x, y) order used in
            // the tests.
            grid->Set(y, x, c == '.' ? 0 : c == '#' ? -1 : c - '0');
        }
    return grid;
}

// A piece marked removed has already been played: it keeps its slot in the set but is not shown.
inline Blocks::NextGeometric Piece(Blocks::Grid grid, bool removed = false) {
    Blocks::NextGeometric piece;
    piece.values = std::move(grid);
    piece.removed = removed;
    return piece;
}

// A game view in a scene, over a fresh in-memory data store.
class GameViewFixture : public ::testing::Test {
protected:
    GameViewFixture() {
        // The storage goes in before the reset, so that records loaded from now on come from this
        // test's empty store and not from an earlier test.
        Fundamental::Data::SetStorage(storage);
        Fundamental::Data::Reset();
        Blocks::ListExtension::Seed(7);
        view = std::make_unique<Blocks::BrixoView>(scene.Root(), loop, themes);
        view->AddListener(listener);
    }
    // The view goes while the loop, scene and listener it refers to still exist, and one more
    // frame runs before the data store is taken away. Members of derived fixtures, such as the
    // attached GameViews, are already destroyed when this body starts.
    ~GameViewFixture() override {
        view.reset();
        Frames(1);
        Fundamental::Data::SetStorage(nullptr);
        Fundamental::Data::Reset();
    }

    void Frames(int count) { BrixoTest::StepFrames(loop, count, FRAME); }
    Blocks::BrixoGame& Game() { return *view->Game(); }
    Blocks::BlockView& Board() { return *view->board; }
    Blocks::BlockView& PieceView(int i) { return *view->nextBlocks.at(static_cast<std::size_t>(i)); }

    // Resumes a saved game with this board and these pieces, then lets the
    // start animation play out: the game waits in Playing.
    void Resume(const Blocks::MasterMode& mode, Blocks::Grid board, std::vector<Blocks::NextGeometric> pieces) {
        Blocks::BrixoGame::RawData backup;
        backup.modeId = mode.id;
        backup.board.values = std::move(board);
        backup.nextGeometrics = std::move(pieces);
        view->Argument.modeId = mode.id;
        view->Argument.backup = backup;
        view->InitGame(mode);
        // A third of a second covers the 0.1 s setup wait, but not the 0.4 s that a snapshot with
        // bombs takes.
        Frames(20);
    }

    Engine::Vector3 BoardCell(int x, int y) {
        const Blocks::BlockView& b = Board();
        // Rows count from the top while world y grows upwards, hence the inverted position for y.
        return b.LocalToWorld({b.PositionAt(b.Width(), x), b.PositionInvertAt(b.Height(), y), 0});
    }

    // Presses piece i, waits for the lift, starts the drag and moves the
    // pointer so that the piece's top-left cell lies at `target` (world).
    Engine::Vector2 Grab(int i, Engine::Vector3 target) {
        Blocks::BlockView& piece = PieceView(i);
        const Engine::Vector3 at = piece.WorldPosition();
        input().PointerDown({at.x, at.y});
        Frames(15);
        // The small move upwards makes this a drag; a press without movement is never taken as a
        // placement.
        const Engine::Vector2 start{at.x, at.y + 20};
        input().PointerMove(start);
        Frames(1);
        return MoveTo(i, start, target);
    }
    Engine::Vector2 MoveTo(int i, Engine::Vector2 pointer, Engine::Vector3 target) {
        Blocks::BlockView& piece = PieceView(i);
        const Engine::Vector3 first = piece.FirstItemPosition();
        // Shifts the pointer by as much as the piece's first cell is off target. With the cell at
        // x 100, the target at 160 and the pointer at 130, the pointer goes to 190.
        const Engine::Vector2 next{pointer.x + target.x - first.x, pointer.y + target.y - first.y};
        input().PointerMove(next);
        Frames(1);
        return next;
    }
    void Release(Engine::Vector2 pointer) {
        input().PointerUp(pointer);
        Frames(1);
    }
    Engine::Input& input() { return scene.GetInput(); }

    std::shared_ptr<Fundamental::MemoryStorage> storage = std::make_shared<Fundamental::MemoryStorage>();
    // Members are built in the order they are declared, so the loop has to come before the scene
    // and the themes that take it.
    Engine::FrameLoop loop;
    Engine::Scene scene{loop};
    Blocks::ThemeSystem themes{loop, Blocks::ThemeAsset::Defaults(), nullptr};
    RecordingBrixoListener listener;
    std::unique_ptr<Blocks::BrixoView> view;
};

}  // namespace BrixoTest
