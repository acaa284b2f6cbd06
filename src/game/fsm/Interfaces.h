#pragma once
#include <any>
#include <vector>

namespace Fundamental::Game {

// What a state, its next-state rule and the listeners agree to pass along.
using Args = std::vector<std::any>;

class IState;

// Marker for command objects; the current state interprets them.
class ICommand {
public:
    virtual ~ICommand() = default;
};

class IGame {
public:
    virtual ~IGame() = default;
    virtual IState* CurrentState() const = 0;
};

class IStateListener {
public:
    virtual ~IStateListener() = default;
    virtual void OnStateFinish(IState& state, const Args& args) = 0;
};

class INextState {
public:
    virtual ~INextState() = default;
    virtual IState* GetNextState(IGame& game, const Args& args) = 0;
};

class IState {
public:
    virtual ~IState() = default;
    // Must come before Enter, since a state may finish inside Enter and then reports to this
    // listener at once.
    virtual void SetListener(IStateListener* listener) = 0;
    virtual INextState* NextState() const = 0;
    virtual void Enter(IGame& game) = 0;
    virtual void Update() = 0;
    virtual void Finish(const Args& args) = 0;
    virtual bool IsValidate(IGame& game, ICommand& command) = 0;
    virtual void Execute(IGame& game, ICommand& command) = 0;
};

class IGameListener {
public:
    virtual ~IGameListener() = default;
    virtual void OnInitialized(IGame& game) = 0;
    virtual void OnStateEnter(IGame& game, IState& state) = 0;
    virtual void OnStateUpdate(IGame& game, IState& state) = 0;
    virtual void OnStateFinish(IGame& game, IState& state, const Args& args) = 0;
    virtual void OnExecute(IGame& game, ICommand& command) = 0;
    // A command the state accepted, before it runs: what it acts on (the
    // piece in a slot) may be gone by OnExecute, once the state moved on.
    virtual void OnAccepted(IGame&, ICommand&) {}
};

}  // namespace Fundamental::Game
