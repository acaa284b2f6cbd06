#include "game/fsm/BaseGame.h"

#include <algorithm>

namespace Fundamental::Game {

void BaseGame::AddListener(IGameListener* listener) {
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) _listeners.push_back(listener);
}

void BaseGame::RemoveListener(IGameListener* listener) { std::erase(_listeners, listener); }

void BaseGame::Initialized() {
    for (IGameListener* l : _listeners) l->OnInitialized(*this);
}

void BaseGame::Execute(ICommand& command) {
    if (!IsValidate(command)) return;
    OnAccepted(command);
    for (IGameListener* l : _listeners) l->OnAccepted(*this, command);
    _state->Execute(*this, command);
    for (IGameListener* l : _listeners) l->OnExecute(*this, command);
}

bool BaseGame::IsValidate(ICommand& command) { return _state != nullptr && _state->IsValidate(*this, command); }

void BaseGame::NextState(IState* state) {
    _nextState = state;
    if (Paused()) _requestWhenUnpaused = true;
    else Request();
}

void BaseGame::Request() {
    _requestWhenUnpaused = false;
    _state = _nextState;
    _state->SetListener(this);
    // Listeners hear of the state before it runs, so they can pause the move
    // its own finish would otherwise make at once.
    for (IGameListener* l : _listeners) l->OnStateEnter(*this, *_state);
    _state->Enter(*this);
}

void BaseGame::OnStateFinish(IState&, const Args& args) {
    // A copy: listeners may add or remove listeners while they hear the finish.
    const std::vector<IGameListener*> listeners = _listeners;
    for (IGameListener* l : listeners) l->OnStateFinish(*this, *_state, args);
    IState* next = _state->NextState()->GetNextState(*this, args);
    NextState(next);
}

void BaseGame::Pause(const std::string& key) { _pausedKeys.push_back(key); }

void BaseGame::UnPause(const std::string& key) {
    auto it = std::find(_pausedKeys.begin(), _pausedKeys.end(), key);
    if (it != _pausedKeys.end()) _pausedKeys.erase(it);
    if (_pausedKeys.empty() && _requestWhenUnpaused) Request();
}

}  // namespace Fundamental::Game
