/*
 * Receives the game's events and passes them to the state view that handles the game's current
 * state, then to a typed hook that a derived class can override. Initialization differs: it
 * reaches the whole list of views, and gives each one its game pointer before calling it.
 */
#pragma once
#include <algorithm>
#include <vector>

#include "game/fsm/BaseGame.h"
#include "game/fsm/BaseState.h"
#include "game/fsm/Interfaces.h"
#include "view/game/StateView.h"

namespace Blocks {

// The game listener that hands every state to the view that shows it.
// State views are not owned here.
template <typename T>
class BaseGameView : public Fundamental::Game::IGameListener {
public:
    using Command = Fundamental::Game::BaseCommand<T>;

    T* Game() const { return _iGame; }

    void OnInitialized(Fundamental::Game::IGame& game) override {
        _iGame = &Fundamental::Game::TypedAs<T>(game);
        // Loops over a copy, so a view may add or remove state views while it is being
        // initialized. One added during the loop is not visited by it.
        for (StateView* view : std::vector<StateView*>(_stateViews)) {
            view->iGame = _iGame;
            view->OnInitialized(game);
        }
        OnInitialized(*_iGame);
    }
    void OnStateEnter(Fundamental::Game::IGame& game, Fundamental::Game::IState& state) override {
        // The view is looked up from the game's current state, while the hook below gets the state
        // passed in. With no current state the view is skipped but the hook still runs.
        Fundamental::Game::IState* current = game.CurrentState();
        if (StateView* view = current ? FindStateView(*current) : nullptr)
            view->Enter(Fundamental::Game::TypedAs<T>(game), *current);
        OnStateEnter(Fundamental::Game::TypedAs<T>(game), state);
    }
    void OnStateUpdate(Fundamental::Game::IGame& game, Fundamental::Game::IState& state) override {
        Fundamental::Game::IState* current = game.CurrentState();
        if (StateView* view = current ? FindStateView(*current) : nullptr) view->OnUpdate(game, *current);
        OnStateUpdate(Fundamental::Game::TypedAs<T>(game), state);
    }
    void OnStateFinish(Fundamental::Game::IGame& game, Fundamental::Game::IState& state,
                       const Fundamental::Game::Args& args) override {
        Fundamental::Game::IState* current = game.CurrentState();
        if (StateView* view = current ? FindStateView(*current) : nullptr) view->OnFinish(game, *current, args);
        OnStateFinish(Fundamental::Game::TypedAs<T>(game), state, {});
    }
    void OnExecute(Fundamental::Game::IGame& game, Fundamental::Game::ICommand& command) override {
        Fundamental::Game::IState* current = game.CurrentState();
        if (StateView* view = current ? FindStateView(*current) : nullptr)
            view->OnExecuteCommand(game, *current, command);
        // The state view has already been given the untyped command; a command of another type
        // than Command stops here.
        if (auto* typed = Fundamental::Game::TypedAs<Command>(&command))
            OnExecute(Fundamental::Game::TypedAs<T>(game), *typed);
    }

    StateView* FindStateView(const Fundamental::Game::IState& state) const {
        // The first view that accepts the state wins, so when two views handle the same state
        // their order in the list decides.
        for (StateView* view : _stateViews)
            if (view->HandlerState(state)) return view;
        return nullptr;
    }

    const std::vector<StateView*>& StateViews() const { return _stateViews; }

protected:
    virtual void OnExecute(T&, Command&) {}
    virtual void OnInitialized(T&) {}
    virtual void OnStateEnter(T&, Fundamental::Game::IState&) {}
    virtual void OnStateFinish(T&, Fundamental::Game::IState&, const Fundamental::Game::Args&) {}
    virtual void OnStateUpdate(T&, Fundamental::Game::IState&) {}

    std::vector<StateView*> _stateViews;
    T* _iGame = nullptr;
};

}  // namespace Blocks
