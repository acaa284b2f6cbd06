/*
 * Turns the untyped calls of a state view into calls with the concrete game, state and command
 * types. HandlerState tells whether a state is of type V; the other overrides cast to V without
 * asking again, so a caller must check it first. A derived view overrides just the typed hooks it
 * needs.
 */
#pragma once
#include "game/fsm/BaseState.h"
#include "view/game/StateView.h"

namespace Blocks {

// A state view for game type T and state type V: converts the untyped
// calls and routes them to typed hooks, all empty by default. Commands come
// typed as the state takes them.
template <typename T, typename V>
class BaseStateView : public StateView {
public:
    using Command = typename V::Command;

    T* Game() const { return Fundamental::Game::TypedAs<T>(iGame); }

    bool HandlerState(const Fundamental::Game::IState& state) const override {
        // The pointer form of the cast gives null for another type, which here means the state
        // belongs to a different view.
        return Fundamental::Game::TypedAs<const V>(&state) != nullptr;
    }

    void OnExecuteCommand(Fundamental::Game::IGame& game, Fundamental::Game::IState& state,
                          Fundamental::Game::ICommand& command) override {
        auto* typed = Fundamental::Game::TypedAs<Command>(&command);
        // A command of another type is dropped without a message.
        if (typed) OnExecuteCommand(Fundamental::Game::TypedAs<T>(game), Fundamental::Game::TypedAs<V>(state), *typed);
    }
    void OnEnter(Fundamental::Game::IGame& game, Fundamental::Game::IState& state) override {
        OnEnter(Fundamental::Game::TypedAs<T>(game), Fundamental::Game::TypedAs<V>(state));
    }
    void OnUpdate(Fundamental::Game::IGame& game, Fundamental::Game::IState& state) override {
        OnUpdate(Fundamental::Game::TypedAs<T>(game), Fundamental::Game::TypedAs<V>(state));
    }
    void OnFinish(Fundamental::Game::IGame& game, Fundamental::Game::IState& state,
                  const Fundamental::Game::Args& args) override {
        OnFinish(Fundamental::Game::TypedAs<T>(game), Fundamental::Game::TypedAs<V>(state), args);
    }
    void OnInitialized(Fundamental::Game::IGame& game) override { OnInitialized(Fundamental::Game::TypedAs<T>(game)); }

    // These share their names with the untyped overrides. A derived class that overrides one hides
    // the other overloads of that name unless it brings them in with a using declaration.
    virtual void OnExecuteCommand(T&, V&, Command&) {}
    virtual void OnEnter(T&, V&) {}
    virtual void OnUpdate(T&, V&) {}
    virtual void OnFinish(T&, V&, const Fundamental::Game::Args&) {}
    virtual void OnInitialized(T&) {}
};

}  // namespace Blocks
