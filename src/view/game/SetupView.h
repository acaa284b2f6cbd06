#pragma once
#include <functional>
#include <string>

#include "engine/RoutineGroup.h"
#include "game/flow/BrixoGame.h"
#include "game/flow/BrixoStates.h"
#include "view/game/BaseStateView.h"

namespace Blocks {

class BrixoView;

// Shows a newly set-up game: restores a saved game when the argument holds
// one, draws the board, then plays the start animation and lets the game go.
class SetupView : public BaseStateView<BrixoGame, SetupState> {
public:
    static constexpr float START_DELAY = 0.1f;
    static constexpr float BOMB_DELAY = 0.3f;

    explicit SetupView(BrixoView& gameView);

    // Starts the bomb placement animation (set by the bomb views); it runs
    // on by itself.
    std::function<void(BrixoGame&)> startBombPlacement;
    // Shows a restored game's bomb countdown at once (set by the bomb views).
    std::function<void(BrixoGame&)> showBombCounter;

    using BaseStateView::OnFinish;
    void OnFinish(BrixoGame& game, SetupState& state, const Fundamental::Game::Args& args) override;

    // Whether a snapshot fits a game that has just been set up; `why` says
    // what does not.
    static bool CanRestore(const BrixoGame::RawData& backup, const BrixoGame& game, std::string& why);
    // The same for a game of that mode about to be set up.
    static bool CanRestore(const BrixoGame::RawData& backup, const MasterMode& mode, std::string& why);
    bool Restored() const { return _restored; }
    void ForgetGame() override {
        _routines.StopAll();
        StateView::ForgetGame();
    }

private:
    static bool CanRestore(const BrixoGame::RawData& backup, const MasterMode& mode, const IntGrid& fresh,
                           std::size_t slots, std::string& why);
    Engine::Routine StartAnimation(BrixoGame* game, bool restored);

    BrixoView& gameView;
    Engine::RoutineGroup _routines;
    bool _restored = false;
};

}  // namespace Blocks
