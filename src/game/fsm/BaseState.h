#pragma once
#include <memory>
#include <typeinfo>

#include "game/fsm/Interfaces.h"

namespace Fundamental::Game {

// A command for game type T: a plain record its state interprets. The
// framework never calls OnExecute.
template <typename T>
class BaseCommand : public ICommand {
public:
    virtual void OnExecute(T& game) = 0;
};

// Always answers the one state it was given.
class NextState : public INextState {
public:
    explicit NextState(IState* next) : _nextState(next) {}
    IState* GetNextState(IGame&, const Args&) override { return _nextState; }

private:
    IState* _nextState;
};

template <typename T>
class BaseNextState : public INextState {
public:
    IState* GetNextState(IGame& game, const Args& args) override { return GetNextState(dynamic_cast<T&>(game), args); }
    virtual IState* GetNextState(T& game, const Args& args) = 0;
};

// A state of game type T. It calls Finish itself when its work is done:
// inside OnEnter if it works at once, inside Execute if it waits for a command.
template <typename T>
class BaseState : public IState {
public:
    void SetListener(IStateListener* listener) override { _listener = listener; }
    INextState* NextState() const override { return _nextState.get(); }
    void SetNextState(std::shared_ptr<INextState> nextState) { _nextState = std::move(nextState); }

    void Enter(IGame& g) override {
        game = &dynamic_cast<T&>(g);  // std::bad_cast for another game type
        OnEnter(*game);
    }
    void Update() override { OnUpdate(); }
    void Finish(const Args& args) override {
        OnFinish(args);
        _listener->OnStateFinish(*this, args);
    }
    bool IsValidate(IGame& g, ICommand& command) override {
        return IsValidate(dynamic_cast<T&>(g), dynamic_cast<BaseCommand<T>*>(&command));
    }
    void Execute(IGame& g, ICommand& command) override {
        Execute(dynamic_cast<T&>(g), dynamic_cast<BaseCommand<T>*>(&command));
    }

    // command is null when it was made for another game type.
    virtual bool IsValidate(T& game, BaseCommand<T>* command) = 0;
    virtual void Execute(T& game, BaseCommand<T>* command) = 0;
    virtual void OnEnter(T& game) = 0;
    virtual void OnUpdate() = 0;
    virtual void OnFinish(const Args& args) = 0;

    T* game = nullptr;

protected:
    IStateListener* _listener = nullptr;
    std::shared_ptr<INextState> _nextState;
};

}  // namespace Fundamental::Game
