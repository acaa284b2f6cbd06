/*
 * Plays a finished clean-up as one coroutine: the bomb view's removal step, the shrinking cells,
 * the praise, the bomb turn, then the request for the next state. Its routines share one group, so
 * stopping that group also drops the pending request, and the game moves on only if the sequence
 * runs to its end.
 */
#include "view/game/CleanUpView.h"

#include "engine/Wait.h"
#include "view/game/AnimText.h"
#include "view/game/BoomModuleView.h"
#include "view/game/BrixoView.h"

namespace Blocks {

CleanUpView::CleanUpView(BrixoView& view, BoomModuleView& boom, AnimText& praise)
    : boomModuleView(boom), gameView(view), animator(praise), _routines(view.Loop().Routines()) {}

void CleanUpView::OnInitialized(BrixoGame&) {
    _routines.StopAll();
    boomModuleView.RemoveAllBoom();
    boomModuleView.StartPlaceNewBoom();
}

void CleanUpView::ForgetGame() {
    _routines.StopAll();
    boomModuleView.ForgetGame();
    StateView::ForgetGame();
}

void CleanUpView::OnFinish(BrixoGame& game, CleanUpState& state, const Fundamental::Game::Args&) {
    const CleanUpResult& result = state.result;
    gameView.Dispatch([&result](auto& listener) { listener.OnCleanUp(result); });
    _routines.StopAll();
    // The result goes in by value, so the coroutine keeps its own copy across its waits; the game
    // is a bare pointer and must outlive the run.
    _routines.Start(CleanUpRoutine(&game, result));
}

std::string CleanUpView::FindTrigger(const BrixoGame& game, int total) const {
    const auto& list = game.IsQuad() ? triggerShapeQuads : triggerShapeFulls;
    // The total indexes the list, and totals past its end take the last word: on a full board 2
    // gives none, 3 gives "awesome" and 7 gives "perfect".
    std::string trigger = total < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(total)] : list.back();
    // The tutorial praises every clear.
    if (!gameView.normalState && trigger.empty()) trigger = Awesome;
    return trigger;
}

Engine::Routine CleanUpView::CleanUpRoutine(BrixoGame* game, CleanUpResult result) {
    boomModuleView.StartRemoveBoom();
    const int total = result.Total();
    if (total > 0) {
        // The game goes on while the cells still shrink: a piece dropped on
        // one of them is drawn again when its shrink ends.
        gameView.board->AnimCollect(result);
        co_await Engine::Wait::Seconds(COLLECT_DELAY);
        co_await Praise(FindTrigger(*game, total));
    }
    // Outside the total check, so a bomb mode takes its turn even when nothing was cleared.
    if (game->masterMode.Bomb.enable) co_await BombTurn(game);
    RequestNextState();
}

Engine::Routine CleanUpView::Praise(std::string trigger) {
    // Without a word there is no pause either.
    if (trigger.empty()) co_return;
    animator.Praise(trigger);
    co_await Engine::Wait::Seconds(PRAISE_SECONDS);
}

Engine::Routine CleanUpView::BombTurn(BrixoGame* game) {
    co_await boomModuleView.AnimChangeRemainTimes();
    if (game->boomModule.CanExplode()) co_await boomModuleView.AnimExplodeBoom();
    else co_await boomModuleView.AnimPlaceNewBoom();
}

}  // namespace Blocks
