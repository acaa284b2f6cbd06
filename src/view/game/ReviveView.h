#pragma once
#include <functional>
#include <memory>

#include "engine/RoutineGroup.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/flow/BrixoGame.h"
#include "game/flow/BrixoStates.h"
#include "gui/windows/ReviveDialogBase.h"
#include "view/game/BaseStateView.h"

namespace Blocks {

class BrixoView;

// Shows the end of a game: the board fades to grey, the reason is
// announced, then a revive is offered when the mode allows one and a
// rewarded video is ready; otherwise the game goes on to its end. After an
// accepted revive the emptied cells shrink away and the pieces come back.
class ReviveView : public BaseStateView<BrixoGame, ReviveState> {
public:
    static constexpr const char* OUT_OF_MOVE = "out_of_move";  // the notice's trigger
    // The notice fades out before the offer or the finish dialog comes in,
    // so the two are never seen over each other.
    static constexpr const char* NOTICE_LEAVE = "notice_leave";
    static constexpr float NOTICE_LEAVE_SECONDS = 0.25f;
    static constexpr float GRAY_SECONDS = 2;

    // `notify` plays the end notice; `txtNotify` carries its reason.
    ReviveView(BrixoView& gameView, Engine::Animator& notify, Engine::Text& txtNotify);

    // Hooks to the window framework and the ads: opening the revive dialog,
    // and whether a rewarded video is ready now. Empty: no offer is made.
    std::function<void(const Fundamental::GUI::ReviveDialogBase::Argument&)> openReviveDialog;
    std::function<bool()> rewardedReady;
    BrixoView& gameView;
    Engine::Animator& notify;
    Engine::Text& txtNotify;
    float timeNotifi = 3;
    int reviveCount = 0;

    static const char* FindEndGameLabel(EndGame ended);

    using BaseStateView::OnEnter;
    using BaseStateView::OnExecuteCommand;
    using BaseStateView::OnInitialized;
    void OnInitialized(BrixoGame& game) override;
    void OnEnter(BrixoGame& game, ReviveState& state) override;
    void OnExecuteCommand(BrixoGame& game, ReviveState& state, Command& command) override;
    void ForgetGame() override;

    // The same greyed board and reason for a time-out, which ends the game
    // without a revive offer; `done` runs when the notice has been up as
    // long as before an offer. A new game stops it first.
    void AnnounceTimeOut(BrixoGame& game, std::function<void()> done);

    // The dialog's two answers.
    void Revive();
    void Cancel();

    bool Running() const { return _routines.Count() > 0; }

private:
    Engine::Routine Announce(BrixoGame* game);
    Engine::Routine Leave();
    Engine::Routine AnnounceThen(BrixoGame* game, std::function<void()> done);
    Engine::Routine EndRoutine(BrixoGame* game);
    Engine::Routine ReviveRoutine(BrixoGame* game, ReviveState* state);
    void Offer(BrixoGame& game);
    void Send(bool revive);

    Engine::RoutineGroup _routines;
    // The dialog's answers may come after this view is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Blocks
