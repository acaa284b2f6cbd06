/*
 * Bridges the untyped StateView calls to hooks typed on T and V. The typed hooks share names with
 * the untyped overrides, so a subclass overriding one hides the other overloads unless it adds a
 * using declaration.
 */
#pragma once
#include "game/fsm/BaseState.h"
#include "view/game/StateView.h"

namespace Blocks {

// A state view for game type T and state type V: converts the untyped
// calls and routes them to typed hooks, all empty by default.
template <typename T, typename V>
class BaseStateView : public StateView {
public:
    using Command = Fundamental::Game::BaseCommand<T>;

    // Null until iGame is set, and also when the game is not a T.
    T* Game() const { return dynamic_cast<T*>(iGame); }

    bool HandlerState(const Fundamental::Game::IState& state) const override {
        // Also accepts states derived from V, so a view for a derived state must be listed before
        // one for its base.
        return dynamic_cast<const V*>(&state) != nullptr;
    }

    void OnExecuteCommand(Fundamental::Game::IGame& game, Fundamental::Game::IState& state,
                          Fundamental::Game::ICommand& command) override {
        auto* typed = dynamic_cast<Command*>(&command);
        // Commands for another game type are dropped quietly, whereas a wrong game or state type
        // throws from the reference casts.
        if (typed) OnExecuteCommand(dynamic_cast<T&>(game), dynamic_cast<V&>(state), *typed);
    }
    void OnEnter(Fundamental::Game::IGame& game, Fundamental::Game::IState& state) override {
        OnEnter(dynamic_cast<T&>(game), dynamic_cast<V&>(state));
    }
    void OnUpdate(Fundamental::Game::IGame& game, Fundamental::Game::IState& state) override {
        OnUpdate(dynamic_cast<T&>(game), dynamic_cast<V&>(state));
    }
    void OnFinish(Fundamental::Game::IGame& game, Fundamental::Game::IState& state,
                  const Fundamental::Game::Args& args) override {
        OnFinish(dynamic_cast<T&>(game), dynamic_cast<V&>(state), args);
    }
    void OnInitialized(Fundamental::Game::IGame& game) override { OnInitialized(dynamic_cast<T&>(game)); }

    virtual void OnExecuteCommand(T&, V&, Command&) {}
    virtual void OnEnter(T&, V&) {}
    virtual void OnUpdate(T&, V&) {}
    virtual void OnFinish(T&, V&, const Fundamental::Game::Args&) {}
    virtual void OnInitialized(T&) {}
};

}  // namespace Blocks
