#pragma once
#include <string>
#include <vector>

#include "game/fsm/Interfaces.h"

namespace Fundamental::Game {

// A game moves through states; listeners hear every step and may hold a
// move back with a pause until their presentation is done. Nothing is
// caught here: a failure leaves the game where it was.
class BaseGame : public IGame, public IStateListener {
public:
    IState* CurrentState() const override { return _state; }
    void OnStateFinish(IState& state, const Args& args) override;
    virtual void Initialized();
    virtual void Execute(ICommand& command);
    virtual bool IsValidate(ICommand& command);

    // Listeners are not owned; no listener is held twice.
    void AddListener(IGameListener* listener);
    void RemoveListener(IGameListener* listener);
    void NextState(IState* state);
    bool Paused() const { return !_pausedKeys.empty(); }
    void Pause(const std::string& key);
    void UnPause(const std::string& key);

protected:
    // A command its state has accepted, just before the state carries it out.
    virtual void OnAccepted(ICommand&) {}

    IState* _state = nullptr;
    IState* _nextState = nullptr;
    std::vector<IGameListener*> _listeners;
    std::vector<std::string> _pausedKeys;  // one entry per open pause
    bool _requestWhenUnpaused = false;

private:
    void Request();
};

}  // namespace Fundamental::Game
