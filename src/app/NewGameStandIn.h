#pragma once
#include <functional>

#include "engine/RoutineGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/Input.h"
#include "engine/ui/NodeRef.h"
#include "game/listeners/BrixoListener.h"

namespace App {

// Until the revive offer and the finish dialog exist: a lost game declines
// the revive at once, its end stays on the board, and a click anywhere or
// Enter runs `newGame`.
class NewGameStandIn : public Fundamental::Game::Blocks::Listeners::BrixoListener {
public:
    // `catcher` is a full-screen button above the game, hidden until the end.
    NewGameStandIn(Engine::RoutineHost& routines, Engine::Input& input, Engine::Button& catcher,
                   std::function<void()> newGame);
    ~NewGameStandIn() override;
    NewGameStandIn(const NewGameStandIn&) = delete;
    NewGameStandIn& operator=(const NewGameStandIn&) = delete;

    void SetupGame(Blocks::BrixoView& view) override;
    void EndGame(Blocks::BrixoView& view) override;

    bool Waiting() const { return _waiting; }

private:
    Engine::Routine DeclineRevive(Blocks::BrixoGame* game);
    Engine::Routine WaitForEnter();
    void StartNewGame();

    Engine::Input& _input;
    Engine::NodeRef<Engine::Button> _catcher;
    Engine::Event<>::Id _clickListener = 0;
    std::function<void()> _newGame;
    Engine::RoutineGroup _routines;
    bool _waiting = false;
};

}  // namespace App
