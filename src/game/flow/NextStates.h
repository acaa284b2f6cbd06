#pragma once
#include "game/fsm/BaseState.h"

namespace Blocks {

class BrixoGame;

// End after a time-out, otherwise CleanUp.
class PlayingNextState : public Fundamental::Game::BaseNextState<BrixoGame> {
public:
    PlayingNextState(Fundamental::Game::IState* end, Fundamental::Game::IState* cleanUp)
        : _end(end), _cleanUp(cleanUp) {}
    using BaseNextState<BrixoGame>::GetNextState;
    Fundamental::Game::IState* GetNextState(BrixoGame& game, const Fundamental::Game::Args& args) override;

private:
    Fundamental::Game::IState* _end;
    Fundamental::Game::IState* _cleanUp;
};

// An exploded bomb or no fitting piece leads to the third target (Revive,
// or End once past Revive); all pieces played to AddGeometric; else Playing.
class CleanUpNextState : public Fundamental::Game::BaseNextState<BrixoGame> {
public:
    CleanUpNextState(Fundamental::Game::IState* playing, Fundamental::Game::IState* addGeometric,
                     Fundamental::Game::IState* end)
        : _playing(playing), _addGeometric(addGeometric), _end(end) {}
    using BaseNextState<BrixoGame>::GetNextState;
    Fundamental::Game::IState* GetNextState(BrixoGame& game, const Fundamental::Game::Args& args) override;

private:
    Fundamental::Game::IState* _playing;
    Fundamental::Game::IState* _addGeometric;
    Fundamental::Game::IState* _end;
};

}  // namespace Blocks
