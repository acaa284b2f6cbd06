#pragma once
#include <functional>

#include "engine/RoutineGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/Input.h"
#include "engine/ui/NodeRef.h"
#include "view/listeners/BrixoListener.h"

namespace App {

// Until the finish dialog exists: a game that has ended stays on the board
// with a hint, and a click anywhere or Enter runs `newGame`.
class NewGameStandIn : public Fundamental::Game::Blocks::Listeners::BrixoListener {
public:
    static constexpr const char* HINT = "Click or press Enter for a new game";

    // `catcher` is a full-screen button above the game, hidden until the end;
    // the hint is drawn on it.
    NewGameStandIn(Engine::RoutineHost& routines, Engine::Input& input, Engine::Button& catcher,
                   std::function<void()> newGame);
    ~NewGameStandIn() override;
    NewGameStandIn(const NewGameStandIn&) = delete;
    NewGameStandIn& operator=(const NewGameStandIn&) = delete;

    void SetupGame(Blocks::BrixoView& view) override;
    void EndGame(Blocks::BrixoView& view) override;

    bool Waiting() const { return _waiting; }

private:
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
