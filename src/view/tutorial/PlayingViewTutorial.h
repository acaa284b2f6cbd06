#pragma once
#include <deque>

#include "engine/RoutineGroup.h"
#include "engine/Tween.h"
#include "engine/ui/NodeRef.h"
#include "view/board/BlockOutline.h"
#include "view/game/PlayingView.h"
#include "view/tutorial/TutorialHand.h"
#include "view/tutorial/TutorialParameter.h"

namespace Fundamental {
class Analytics;
}

namespace Blocks {

// The playing view while a mode teaches itself: each entry lays out the
// next prepared step (board, one piece, the target), a pulsing outline of
// the piece marks the target cells and a hand shows the move until the player
// takes the piece. Only a drop on the target cell counts; anywhere else the
// piece goes back, even where it would fit.
class PlayingViewTutorial : public PlayingView {
public:
    static constexpr float HAND_START_DELAY = 0.5f;
    static constexpr float HAND_FADE_IN = 0.2f;
    static constexpr float HAND_TILT_SECONDS = 0.4f;
    static constexpr float HAND_REST = 0.2f;
    static constexpr float HAND_MOVE_SECONDS = 1.5f;
    static constexpr float HAND_FADE_OUT_AFTER = 1.f;
    static constexpr float HAND_FADE_OUT = 1.f;
    static constexpr float HAND_START_ANGLE = 30;
    static constexpr float HAND_END_ANGLE = 45;
    static constexpr float NOTICE_DELAY = 0.25f;
    // An outline has little ink: it pulses strong.
    static constexpr float NOTICE_MIN_ALPHA = 0.45f;
    static constexpr float NOTICE_MAX_ALPHA = 1.f;
    static constexpr float NOTICE_PULSE_SECONDS = 0.6f;

    PlayingViewTutorial(BrixoView& gameView, Fundamental::Analytics* analytics);
    ~PlayingViewTutorial() override;

    TutorialParameter _parameter;
    TutorialHand* hand = nullptr;
    bool dragging = false;
    bool finished = false;
    bool snapCorrect = false;
    BlockView* noticeBlock = nullptr;       // placed as the piece; its cells are not drawn
    BlockOutline* noticeOutline = nullptr;  // what is drawn of it
    std::deque<TutorialParameter> parameters;
    int stepCount = 0;

    using PlayingView::OnEnter;
    using PlayingView::OnFinish;
    using PlayingView::OnInitialized;
    void OnInitialized(BrixoGame& game) override;
    void OnEnter(BrixoGame& game, PlayingState& state) override;
    void OnFinish(BrixoGame& game, PlayingState& state, const Fundamental::Game::Args& args) override;

    void BeginDrag(BlockView& block) override;
    void Dragging(BlockView& block) override;
    void Dropped(BlockView& block) override;
    // By keys as by the pointer: only the target counts, and the hand
    // shows the move again once the piece is put back.
    bool DropChosen() override;
    bool PutBackChosen() override;

    void Setup(const TutorialParameter& step);
    void ForgetGame() override;
    void OnScreenLayout() override;
    void RequestNextState() override;

protected:
    void OnChosenShown() override;

private:
    Engine::Routine LayBombs();
    Engine::Routine HandLoop();
    Engine::Routine HandMove(BlockView* start, BlockView* end, Engine::Vector3 offset);
    Engine::Routine NoticePulse();
    void StopHand();
    void SetNoticeShown(bool shown);
    void LogStep(bool begin);

    Fundamental::Analytics* _analytics;
    // The last step has ended; the swap back to normal play waits for our release.
    bool _finishPending = false;
    Engine::RoutineGroup _tutorialRoutines;
    Engine::RoutineGroup _handRoutines;  // the hand's loop and the move it runs
    Engine::NodeRef<TutorialHand> _handRef;
    Engine::NodeRef<BlockView> _noticeRef;
    Engine::CanvasGroup* _noticeGroup = nullptr;
    Engine::Tween _fade;
    Engine::Tween _turn;
    Engine::Tween _move;
    Engine::Tween _pulse;
};

}  // namespace Blocks
