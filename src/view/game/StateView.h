#pragma once
#include <string>

#include "game/fsm/BaseGame.h"
#include "game/fsm/Interfaces.h"

namespace Blocks {

// Shows one state of a game and decides when the game may move on: it
// pauses the game on entry and releases it, once per entry, when its
// presentation is done.
class StateView {
public:
    static constexpr const char* PAUSE_KEY = "PAUSE_BY_STATE_VIEW";

    virtual ~StateView() = default;

    Fundamental::Game::BaseGame* iGame = nullptr;

    // Releases this view's hold on the game.
    virtual void RequestNextState();
    virtual void Enter(Fundamental::Game::BaseGame& game, Fundamental::Game::IState& state);
    virtual bool HandlerState(const Fundamental::Game::IState& state) const = 0;
    virtual void OnInitialized(Fundamental::Game::IGame& game) = 0;
    virtual void OnExecuteCommand(Fundamental::Game::IGame& game, Fundamental::Game::IState& state,
                                  Fundamental::Game::ICommand& command) = 0;
    virtual void OnEnter(Fundamental::Game::IGame& game, Fundamental::Game::IState& state) = 0;
    virtual void OnUpdate(Fundamental::Game::IGame& game, Fundamental::Game::IState& state) = 0;
    virtual void OnFinish(Fundamental::Game::IGame& game, Fundamental::Game::IState& state,
                          const Fundamental::Game::Args& args) = 0;

    // Drops every tie to the game being replaced, without touching it.
    // Views with routines stop them too.
    virtual void ForgetGame() {
        _heldGame = nullptr;
        iGame = nullptr;
    }

    // Whether this view holds the game right now.
    bool Holding() const { return _heldGame != nullptr && _heldGame == iGame; }

private:
    // The game this view holds; compared, never used, once a newer game
    // has replaced it.
    Fundamental::Game::BaseGame* _heldGame = nullptr;
};

}  // namespace Blocks
