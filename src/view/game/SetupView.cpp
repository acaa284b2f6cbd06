/*
 * Decides what a game starts from, a saved snapshot or the fresh set-up, and then shows it.
 * OnFinish changes the game's data before it draws, so the same drawing code serves both cases,
 * and a short routine then reveals restored pieces, starts the bombs and requests the next state.
 * The snapshot check has one core behind two entrances: one compares with a live game, the other
 * lays out a board from the mode, so a snapshot can be tested before any game exists.
 */
#include "view/game/SetupView.h"

#include "engine/Log.h"
#include "engine/Wait.h"
#include "game/flow/NextStates.h"
#include "view/game/BrixoView.h"

namespace Blocks {

SetupView::SetupView(BrixoView& view) : gameView(view), _routines(view.Loop().Routines()) {}

namespace {

// Only values above zero count as cells, so a grid of zeros or negatives is empty.
bool HasCell(const IntGrid& piece) {
    for (int y = 0; y < piece.Height(); ++y)
        for (int x = 0; x < piece.Width(); ++x)
            if (piece.At(y, x) > 0) return true;
    return false;
}

}  // namespace

bool SetupView::CanRestore(const BrixoGame::RawData& backup, const BrixoGame& game, std::string& why) {
    return CanRestore(backup, game.masterMode, game.board.Cells(), game.nextGeometrics.size(), why);
}

bool SetupView::CanRestore(const BrixoGame::RawData& backup, const MasterMode& mode, std::string& why) {
    Geometric board;
    SetupState::LayBoard(mode, board);
    return CanRestore(backup, mode, board.Cells(), BrixoGame::NUM_NEXT_BLOCK, why);
}

// The order matters: the board must exist before it is read, and the sizes must match before the
// cell loop uses the fresh board's bounds on the saved one. The first mismatch sets `why` and ends
// the check; on success `why` is left alone.
bool SetupView::CanRestore(const BrixoGame::RawData& backup, const MasterMode& mode, const IntGrid& fresh,
                           std::size_t slots, std::string& why) {
    // A snapshot without a mode id is accepted here and judged by its contents alone.
    if (!backup.modeId.empty() && backup.modeId != mode.id) {
        why = "it belongs to mode '" + backup.modeId + "'";
        return false;
    }
    if (!backup.board.values) {
        why = "it has no board";
        return false;
    }
    const IntGrid& saved = *backup.board.values;
    if (saved.Width() != fresh.Width() || saved.Height() != fresh.Height()) {
        why = "its board is " + std::to_string(saved.Width()) + "x" + std::to_string(saved.Height());
        return false;
    }
    for (int y = 0; y < fresh.Height(); ++y) {
        for (int x = 0; x < fresh.Width(); ++x) {
            // With a fresh 0, saved values 0 to 9 pass, while -1 and 10 fail; with a fresh -1,
            // only -1 passes.
            const int32_t v = saved.At(y, x);
            // Blocked cells must be where this mode blocks them, colours in range.
            if ((fresh.At(y, x) == -1) != (v == -1) || v < -1 || v > 9) {
                why = "its board holds " + std::to_string(v) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                      ")";
                return false;
            }
        }
    }
    if (backup.nextGeometrics.size() < slots) {
        why = "it has " + std::to_string(backup.nextGeometrics.size()) + " pieces";
        return false;
    }
    // A removed slot may hold only zeros, but it still needs a grid. Slots beyond the required
    // number are checked too.
    for (const NextGeometric& slot : backup.nextGeometrics) {
        // A grid of zeros is as empty as no grid: offered, it would be an
        // invisible piece that fits anywhere.
        if (!slot.values || (!slot.removed && !HasCell(*slot.values))) {
            why = "a piece has no cells";
            return false;
        }
    }
    for (const auto& boom : backup.placeBooms) {
        if (boom.posX < 0 || boom.posY < 0 || boom.posX >= fresh.Width() || boom.posY >= fresh.Height()) {
            why = "a bomb lies off the board";
            return false;
        }
    }
    return true;
}

void SetupView::OnFinish(BrixoGame& game, SetupState&, const Fundamental::Game::Args&) {
    // Listeners are told before the snapshot is filled in, so what they read from the game here is
    // still the fresh set-up.
    gameView.Dispatch([&](auto& listener) { listener.SetupGame(gameView); });
    BlockView& board = *gameView.board;
    if (!board.ActiveSelf()) board.SetActive(true);

    _restored = false;
    if (const auto& backup = gameView.Argument.backup) {
        std::string why;
        // The check comes before Fill, so a refused snapshot leaves the fresh game untouched and
        // playable.
        if (CanRestore(*backup, game, why)) {
            backup->Fill(game);
            // Offer the stored pieces again rather than dealing new ones. The
            // clean-up rule equals "go to Playing" for a playable snapshot,
            // and still deals when every stored piece was played, or ends out
            // of moves when none fits, instead of waiting for ever.
            game.setup->SetNextState(
                std::make_shared<CleanUpNextState>(game.playing.get(), game.addGeometric.get(), game.revive.get()));
            _restored = true;
            Engine::Log::Info("Saved game resumed: " + backup->modeId + ", score " + std::to_string(backup->score));
            if (showBombCounter) showBombCounter(game);
        } else {
            Engine::Log::Error("Saved game not resumed: " + why + "; a new game takes its place");
        }
    }

    board.Setup(game.board.values);
    // The second refresh shows the empty tiles.
    board.ChangeUnits(game.board.values);
    board.ChangeToNormal(0.25f);
    if (game.IsSudoku()) board.SetupSudoku();
    else if (game.IsQuad()) board.SetupRings();
    for (BlockView* piece : gameView.nextBlocks) piece->StartAtPosition();

    _routines.StopAll();
    _routines.Start(StartAnimation(&game, _restored));
}

Engine::Routine SetupView::StartAnimation(BrixoGame* game, bool restored) {
    co_await Engine::Wait::Seconds(START_DELAY);
    // Restored pieces are not dealt again, so they have to be shown here.
    if (restored) gameView.ShowNextBlock();
    if (!game->boomModule.placeBooms.empty()) {
        // Added to the start delay: bombs begin 0.1 + 0.3 = 0.4 s after set-up.
        co_await Engine::Wait::Seconds(BOMB_DELAY);
        if (startBombPlacement) startBombPlacement(*game);
    }
    // Does not wait for the bomb animation. Stopping this routine earlier leaves the request
    // unmade.
    RequestNextState();
}

}  // namespace Blocks
