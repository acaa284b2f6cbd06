#pragma once
#include <memory>
#include <typeinfo>

#include "game/fsm/Interfaces.h"

namespace Fundamental::Game {

// The casts every move and command makes. The object is nearly always of
// exactly the type asked for, which a type compare settles; anything else
// takes the full dynamic_cast (std::bad_cast, or null for a pointer).
template <typename To, typename From>
To& TypedAs(From& from) {
    if (typeid(from) == typeid(To)) return static_cast<To&>(from);
    return dynamic_cast<To&>(from);
}
template <typename To, typename From>
To* TypedAs(From* from) {
    if (from && typeid(*from) == typeid(To)) return static_cast<To*>(from);
    return dynamic_cast<To*>(from);
}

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
    IState* GetNextState(IGame& game, const Args& args) override { return GetNextState(TypedAs<T>(game), args); }
    virtual IState* GetNextState(T& game, const Args& args) = 0;
};

// A state of game type T that takes commands of type C. It calls Finish
// itself when its work is done: inside OnEnter if it works at once, inside
// Execute if it waits for a command.
template <typename T, typename C = BaseCommand<T>>
class BaseState : public IState {
public:
    using Command = C;

    void SetListener(IStateListener* listener) override { _listener = listener; }
    INextState* NextState() const override { return _nextState.get(); }
    void SetNextState(std::shared_ptr<INextState> nextState) { _nextState = std::move(nextState); }

    void Enter(IGame& g) override {
        game = &TypedAs<T>(g);  // std::bad_cast for another game type
        OnEnter(*game);
    }
    void Update() override { OnUpdate(); }
    void Finish(const Args& args) override {
        OnFinish(args);
        _listener->OnStateFinish(*this, args);
    }
    bool IsValidate(IGame& g, ICommand& command) override { return IsValidate(TypedAs<T>(g), TypedAs<C>(&command)); }
    void Execute(IGame& g, ICommand& command) override { Execute(TypedAs<T>(g), TypedAs<C>(&command)); }

    // command is null when it is of another kind.
    virtual bool IsValidate(T& game, C* command) = 0;
    virtual void Execute(T& game, C* command) = 0;
    virtual void OnEnter(T& game) = 0;
    virtual void OnUpdate() = 0;
    virtual void OnFinish(const Args& args) = 0;

    T* game = nullptr;

protected:
    IStateListener* _listener = nullptr;
    std::shared_ptr<INextState> _nextState;
};

}  // namespace Fundamental::Game
