/*
 * Runs the end of a game as a chain of timed steps: grey the board, show the reason, hold it, fade
 * the notice, then make or skip the offer. Either answer becomes a ReviveCommand, and
 * OnExecuteCommand then rebuilds the board and pieces or moves straight on. The chains share one
 * routine group and are stopped before another starts, so two never drive the notice together. A
 * time-out uses the same announcement but ends in a callback.
 */
#include "view/game/ReviveView.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Wait.h"
#include "game/flow/BrixoCommands.h"
#include "view/board/UnitView.h"
#include "view/game/BrixoView.h"

namespace Blocks {

ReviveView::ReviveView(BrixoView& view, Engine::Animator& notice, Engine::Text& noticeText)
    : gameView(view), notify(notice), txtNotify(noticeText), _routines(view.Loop().Routines()) {}

const char* ReviveView::FindEndGameLabel(EndGame ended) {
    switch (ended) {
        case EndGame::TimeOut: return "Time out";
        case EndGame::BoomExplode: return "Bomb was exploded";
        default: return "Out of moves";
    }
}

void ReviveView::OnInitialized(BrixoGame&) {
    _routines.StopAll();
    reviveCount = 0;
    // The last game's notice goes with it.
    notify.GetNode().SetActive(false);
}

void ReviveView::ForgetGame() {
    // The routines hold plain pointers to the game, so they stop before the base class lets go of
    // it.
    _routines.StopAll();
    StateView::ForgetGame();
}

void ReviveView::OnEnter(BrixoGame& game, ReviveState&) {
    _routines.StopAll();
    _routines.Start(EndRoutine(&game));
}

void ReviveView::AnnounceTimeOut(BrixoGame& game, std::function<void()> done) {
    _routines.StopAll();
    _routines.Start(AnnounceThen(&game, std::move(done)));
}

// `done` is taken by value so that it lives in the routine across the waits.
Engine::Routine ReviveView::AnnounceThen(BrixoGame* game, std::function<void()> done) {
    co_await Announce(game);
    co_await Engine::Wait::Seconds(timeNotifi);
    co_await Leave();
    if (done) done();
}

Engine::Routine ReviveView::Leave() {
    notify.SetTrigger(NOTICE_LEAVE);
    co_await Engine::Wait::Seconds(NOTICE_LEAVE_SECONDS);
    notify.GetNode().SetActive(false);
}

Engine::Routine ReviveView::Announce(BrixoGame* game) {
    gameView.board->Gray(GRAY_SECONDS);
    co_await Engine::Wait::Seconds(GRAY_SECONDS);
    // The text is set while the notice is still hidden, so the previous reason does not flash up.
    txtNotify.SetText(FindEndGameLabel(game->ended));
    notify.GetNode().SetActive(true);
    notify.SetTrigger(OUT_OF_MOVE);
}

Engine::Routine ReviveView::EndRoutine(BrixoGame* game) {
    co_await Announce(game);
    co_await Engine::Wait::Seconds(timeNotifi);
    co_await Leave();
    Offer(*game);
}

void ReviveView::Offer(BrixoGame& game) {
    // Each refusal below ends in Cancel: without an answer the game would stay in its revive
    // state. The null test comes first because the later ones read the config.
    const auto& revive = game.masterMode.Revive;
    if (!revive) {
        Engine::Log::Info("Revive Config Null");
        Cancel();
    } else if (gameView.Argument.tutorial) {
        Engine::Log::Info("Game Is Tutorial");
        Cancel();
    } else if (!revive->enable) {
        Engine::Log::Info("Revive disable");
        Cancel();
    } else if (reviveCount < revive->count) {
        if (rewardedReady && rewardedReady() && openReviveDialog) {
            // Counted when offered, not when accepted. With a count of 1 the first end passes (0 <
            // 1) and the second is refused (1 < 1 fails), even if the first offer was declined.
            ++reviveCount;
            // The weak pointer expires with this view, and both answers test it before they touch
            // `this`.
            const std::weak_ptr<int> alive = _alive;
            openReviveDialog({[this, alive] {
                                  if (alive.lock()) Revive();
                              },
                              [this, alive] {
                                  if (alive.lock()) Cancel();
                              }});
        } else {
            Engine::Log::Info("Rewarded Note Ready");
            Cancel();
        }
    } else {
        Engine::Log::Info(fmt::format("Revive Count {0} > reviveConfig.count {1}", reviveCount, revive->count));
        Cancel();
    }
}

void ReviveView::Revive() { Send(true); }

void ReviveView::Cancel() { Send(false); }

void ReviveView::Send(bool revive) {
    // The dialog may answer after the game has been reset or left.
    BrixoGame* game = Game();
    if (!game || game->CurrentState() != static_cast<Fundamental::Game::IState*>(game->revive.get())) return;
    ReviveCommand command(revive);
    game->Execute(command);
}

void ReviveView::OnExecuteCommand(BrixoGame& game, ReviveState& state, Command& command) {
    const auto* revive = std::get_if<ReviveCommand>(&command.value);
    if (!revive) return;
    // A decline moves on at once; an accepted revive keeps the game in this state until
    // ReviveRoutine has drawn everything and asks for the next state itself.
    if (revive->IsRevive) {
        _routines.StopAll();
        _routines.Start(ReviveRoutine(&game, &state));
    } else {
        RequestNextState();
    }
}

Engine::Routine ReviveView::ReviveRoutine(BrixoGame* game, ReviveState* state) {
    // By the next frame the command has finished executing, so the cells, board and pieces read
    // below are its results.
    co_await Engine::Wait::Frame();
    notify.GetNode().SetActive(false);
    if (!state->cleanUp.empty()) {
        for (const Position& cell : state->cleanUp) gameView.board->ViewAt(cell.x, cell.y).AnimCollect();
        co_await Engine::Wait::Seconds(UnitView::COLLECT_SECONDS);
    }
    // Taken over only after the shrink has had its time, so the redraw does not cut the animation
    // short.
    gameView.board->blocks = game->board.values;
    gameView.board->Refresh();
    for (std::size_t i = 0; i < gameView.nextBlocks.size(); ++i) {
        const NextGeometric& next = game->NextGeometricAt(static_cast<int>(i));
        // Views and game slots share the same index; a slot without a grid has nothing to show.
        if (!next.values) continue;
        BlockView& piece = *gameView.nextBlocks[i];
        piece.Setup(next.values);
        piece.ForceCellSize(BlockView::HIDE_SIZE, BlockView::HIDE_SPACING);  // pops in from there
        piece.Show();
    }
    RequestNextState();
}

}  // namespace Blocks
