#include "app/NewGameStandIn.h"

#include "engine/Wait.h"
#include "engine/ui/Text.h"
#include "view/game/BrixoView.h"

namespace App {

NewGameStandIn::NewGameStandIn(Engine::RoutineHost& routines, Engine::Input& input, Engine::Button& catcher,
                               std::function<void()> newGame)
    : _input(input), _catcher(&catcher), _newGame(std::move(newGame)), _routines(routines) {
    catcher.SetActive(false);
    auto& hint = catcher.AddChild<Engine::Text>("Hint", HINT);
    hint.SetFontSize(34);
    hint.SetSize({640, 60});
    hint.SetLocalPosition({0, Blocks::BrixoView::SLOT_Y - 160, 0});  // under the pieces left
    hint.SetColor({0.45f, 0.42f, 0.4f, 1});  // readable on the day and the night background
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
