#include "app/NewGameStandIn.h"

#include "engine/Log.h"
#include "engine/Wait.h"
#include "game/flow/BrixoCommands.h"
#include "game/flow/BrixoGame.h"
#include "game/flow/BrixoStates.h"
#include "view/game/BrixoView.h"

namespace App {

NewGameStandIn::NewGameStandIn(Engine::RoutineHost& routines, Engine::Input& input, Engine::Button& catcher,
                               std::function<void()> newGame)
    : _input(input), _catcher(&catcher), _newGame(std::move(newGame)), _routines(routines) {
    catcher.SetActive(false);
    _clickListener = catcher.OnClick().Add([this] {
        if (_waiting) StartNewGame();
    });
}

NewGameStandIn::~NewGameStandIn() {
    if (Engine::Button* catcher = _catcher.Get()) catcher->OnClick().Remove(_clickListener);
}

void NewGameStandIn::SetupGame(Blocks::BrixoView& view) {
    BrixoListener::SetupGame(view);
    _routines.StopAll();
    _waiting = false;
    if (Engine::Button* catcher = _catcher.Get()) catcher->SetActive(false);
    if (Blocks::BrixoGame* game = view.Game()) _routines.Start(DeclineRevive(game));
}

Engine::Routine NewGameStandIn::DeclineRevive(Blocks::BrixoGame* game) {
    // Stopped by the next SetupGame, before the game is freed.
    while (true) {
        co_await Engine::Wait::Until([game] {
            return game->CurrentState() == static_cast<Fundamental::Game::IState*>(game->revive.get());
        });
        Engine::Log::Info("No rewarded video on this computer: the revive is declined");
        Blocks::ReviveCommand decline(false);
        game->Execute(decline);
        co_await Engine::Wait::Frame();
    }
}

void NewGameStandIn::EndGame(Blocks::BrixoView&) {
    _waiting = true;
    if (Engine::Button* catcher = _catcher.Get()) catcher->SetActive(true);
    _routines.Start(WaitForEnter());
}

Engine::Routine NewGameStandIn::WaitForEnter() {
    // Enter held since before the end must be let go first.
    co_await Engine::Wait::Until([this] { return !_input.IsKeyHeld(Engine::Key::Enter); });
    co_await Engine::Wait::Until([this] { return _input.IsKeyHeld(Engine::Key::Enter); });
    if (_waiting) StartNewGame();
}

void NewGameStandIn::StartNewGame() {
    _waiting = false;
    if (Engine::Button* catcher = _catcher.Get()) catcher->SetActive(false);
    // The new game's SetupGame stops this routine; run the callback last.
    if (_newGame) _newGame();
}

}  // namespace App
