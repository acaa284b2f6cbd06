#include "view/tutorial/PlayingViewTutorial.h"

#include <algorithm>

#include "data/records/MasterTutorial.h"
#include "engine/Wait.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "services/analytics/Analytics.h"
#include "view/board/BlockDraggable.h"
#include "view/game/BrixoView.h"
#include "view/game/SetupView.h"
#include "view/theme/TextGUIListener.h"

namespace Blocks {

PlayingViewTutorial::PlayingViewTutorial(BrixoView& gameView, Fundamental::Analytics* analytics)
    : PlayingView(gameView),
      _analytics(analytics),
      _tutorialRoutines(gameView.Loop().Routines()),
      _handRoutines(gameView.Loop().Routines()) {
    Engine::Node& root = gameView.Root();
    // Just over the board: the pieces, the shadow and a dragged piece pass above it.
    noticeBlock = &root.AddChild<BlockView>(gameView.Loop(), gameView.Themes(), true, "TutorialNotice");
    noticeBlock->SetSiblingIndex(gameView.board->SiblingIndex() + 1);
    _noticeGroup = &noticeBlock->AddComponent<Engine::CanvasGroup>();
    _noticeGroup->SetBlocksRaycasts(false);
    // An outline, not the piece: the shadow of where a held piece lands is
    // the filled one, so a drop one cell off never looks like the target.
    noticeBlock->GridContainer().SetActive(false);
    noticeOutline = &noticeBlock->AddChild<BlockOutline>(*noticeBlock, gameView.Themes(), "Outline");
    noticeBlock->SnapHide();
    noticeBlock->SetActive(false);
    _noticeRef = Engine::NodeRef<BlockView>(noticeBlock);

    hand = &root.AddChild<TutorialHand>("TutorialHand");
    // The instruction takes the theme's ink, like the score: readable at night.
    if (gameView.txtTutorialDesc)
        gameView.txtTutorialDesc->AddComponent<TextGUIListener>(gameView.Themes(), ThemeEnum::Game_Score);
    hand->SetActive(false);
    _handRef = Engine::NodeRef<TutorialHand>(hand);
}

PlayingViewTutorial::~PlayingViewTutorial() {
    // The routines and tweens use the raw node pointers, so they stop before the nodes are
    // destroyed.
    StopHand();
    if (BlockView* notice = _noticeRef.Get()) notice->Destroy();
    if (TutorialHand* picture = _handRef.Get()) picture->Destroy();
}

void PlayingViewTutorial::ForgetGame() {
    StopHand();
    parameters.clear();
    stepCount = 0;
    dragging = finished = snapCorrect = _finishPending = false;
    if (BlockView* notice = _noticeRef.Get()) {
        notice->SnapHide();
        notice->SetActive(false);
    }
    if (TutorialHand* picture = _handRef.Get()) picture->SetActive(false);
    PlayingView::ForgetGame();
}

void PlayingViewTutorial::StopHand() {
    _tutorialRoutines.StopAll();
    _handRoutines.StopAll();
    for (const Engine::Tween& tween : {_fade, _turn, _move, _pulse}) tween.Kill();
}

void PlayingViewTutorial::OnScreenLayout() {
    PlayingView::OnScreenLayout();
    // The hand's path was worked out in the old places: it starts over.
    if (finished || dragging || !hand || !hand->ActiveSelf() || !Accepting()) return;
    _handRoutines.StopAll();
    for (const Engine::Tween& tween : {_fade, _turn, _move}) tween.Kill();
    _handRoutines.Start(HandLoop());
}

void PlayingViewTutorial::OnInitialized(BrixoGame& game) {
    parameters.clear();
    stepCount = 0;
    // Queue order is play order: OnEnter takes steps from the front.
    for (TutorialParameter& step : TutorialParameter::StepsOf(game.masterMode)) parameters.push_back(std::move(step));
}

void PlayingViewTutorial::OnEnter(BrixoGame&, PlayingState&) {
    // The normal entry (the timer, greying pieces that fit nowhere) does
    // not run: the step decides what is offered.
    for (BlockView* block : GameView().nextBlocks)
        if (BlockDraggable* handler = block->Draggable()) handler->SetListener(this);
    StartTakingDrops();
    StopHand();
    if (!parameters.empty()) {
        TutorialParameter step = std::move(parameters.front());
        parameters.pop_front();
        Setup(step);
        ++stepCount;
        LogStep(true);
    }
    hand->SetAsLastSibling();  // over the pieces and the praise
    hand->SetActive(true);
    _handRoutines.Start(HandLoop());
    _tutorialRoutines.Start(NoticePulse());
}

void PlayingViewTutorial::Setup(const TutorialParameter& step) {
    _parameter = step;
    BrixoGame& game = *Game();
    BrixoView& view = GameView();
    game.board.values = step.board;
    view.board->Setup(step.board);
    view.board->Refresh();
    // A step's text comes with the configuration, possibly remote.
    view.SetInstruction(std::string(Engine::Utf8::Prefix(step.desc, Engine::Text::OUTSIDE_LABEL)));
    for (std::size_t i = 0; i < view.nextBlocks.size() && i < game.nextGeometrics.size(); ++i) {
        const bool offered = static_cast<int>(i) == step.index;
        NextGeometric& next = game.NextGeometricAt(static_cast<int>(i));
        next.removed = !offered;
        next.values = step.block;
        BlockView& piece = *view.nextBlocks[i];
        piece.Setup(step.block);
        piece.ForceCellSize(BlockView::HIDE_SIZE, BlockView::HIDE_SPACING);
        if (offered) {
            piece.Normal();
            piece.Show();
            // A piece greyed in an earlier game must still be draggable here.
            if (BlockDraggable* handler = piece.Draggable()) handler->SetEnable(true);
        } else {
            piece.Hide();
        }
    }
    if (game.masterMode.Bomb.enable) {
        // The step's bombs replace any left from the last step.
        game.boomModule.placeBooms = step.booms;
        _tutorialRoutines.Start(LayBombs());
    }
    noticeBlock->SnapHide();
    noticeBlock->Setup(step.block);
    noticeBlock->ForceCellSize(BlockView::NORMAL_SIZE, BlockView::NORMAL_SPACING);
    noticeBlock->SetActive(false);
    snapCorrect = dragging = finished = false;
}

Engine::Routine PlayingViewTutorial::LayBombs() {
    // A bomb stays where its cell was when it was laid: on the first step
    // the board is still growing in.
    auto grown = [this] { return GameView().board->GridContainer().CellSize().x >= BlockView::NORMAL_SIZE; };
    co_await Engine::Wait::Until(grown);
    BrixoGame* game = Game();
    if (game && GameView().GetSetupView().startBombPlacement) GameView().GetSetupView().startBombPlacement(*game);
}

Engine::Routine PlayingViewTutorial::HandLoop() {
    while (true) {
        hand->ShowPicture(false);
        co_await Engine::Wait::Seconds(HAND_START_DELAY);
        const int index = std::clamp(_parameter.index, 0, static_cast<int>(GameView().nextBlocks.size()) - 1);
        BlockView* start = GameView().nextBlocks[static_cast<std::size_t>(index)];
        co_await Engine::Wait::For(_handRoutines.Start(HandMove(start, noticeBlock, _parameter.offset)));
        // Held piece: wait for it to land on the target or to come back.
        auto holding = [this] { return dragging && !finished; };
        co_await Engine::Wait::While(holding);
        if (finished) co_return;
    }
}

Engine::Routine PlayingViewTutorial::HandMove(BlockView* start, BlockView* end, Engine::Vector3 offset) {
    for (const Engine::Tween& tween : {_fade, _turn, _move}) tween.Kill();
    // The target is the step's cell, wherever the outline happens to be.
    GameView().board->SnapBlockByIndex(*end, _parameter.x, _parameter.y);
    const Engine::Vector3 endPoint = end->WorldPosition() + offset;
    Engine::TweenManager& tweens = GameView().Loop().Tweens();
    TutorialHand* picture = hand;

    hand->ShowPicture(true);
    hand->SetRotation(HAND_START_ANGLE);
    hand->SetWorldPosition(start->WorldPosition() + offset);
    hand->SetAlpha(0);
    _fade = tweens.To<float>(0.f, 1.f, HAND_FADE_IN, [picture](const float& a) { picture->SetAlpha(a); });
    auto fading = [this] { return _fade.IsPlaying(); };
    co_await Engine::Wait::While(fading);

    _turn = tweens.To<float>(HAND_START_ANGLE, HAND_END_ANGLE, HAND_TILT_SECONDS,
                             [picture](const float& angle) { picture->SetRotation(angle); });
    auto turning = [this] { return _turn.IsPlaying(); };
    co_await Engine::Wait::While(turning);
    co_await Engine::Wait::Seconds(HAND_REST);

    const Engine::Vector3 from = hand->LocalPosition();
    const Engine::Vector3 to = hand->Parent()->WorldToLocal(endPoint);
    // Quick off the slot, easing into the target: it is there in about a second.
    _move = tweens
                .To<Engine::Vector3>(from, to, HAND_MOVE_SECONDS,
                                     [picture](const Engine::Vector3& p) { picture->SetLocalPosition(p); })
                .SetEase(Engine::Ease::OutCubic);
    co_await Engine::Wait::Seconds(HAND_FADE_OUT_AFTER);
    _fade = tweens.To<float>(1.f, 0.f, HAND_FADE_OUT, [picture](const float& a) { picture->SetAlpha(a); });
    auto moving = [this] { return _move.IsPlaying() || _fade.IsPlaying(); };
    co_await Engine::Wait::While(moving);
}

Engine::Routine PlayingViewTutorial::NoticePulse() {
    co_await Engine::Wait::Seconds(NOTICE_DELAY);
    if (finished) co_return;
    Engine::CanvasGroup* group = _noticeGroup;
    // Loops without end, so it has to be killed: below when the step finishes, or by StopHand when
    // the routine is stopped early.
    _pulse = GameView()
                 .Loop()
                 .Tweens()
                 .To<float>(NOTICE_MIN_ALPHA, NOTICE_MAX_ALPHA, NOTICE_PULSE_SECONDS,
                            [group](const float& a) { group->SetAlpha(a); })
                 .SetEase(Engine::Ease::InOutSine)
                 .SetLoops(-1, Engine::LoopType::Yoyo);
    // The outline should be visible exactly when snapCorrect is false, so equal values mean a
    // switch is due. At the start both are false, and the first pass shows it.
    bool shown = false;
    noticeBlock->SetActive(false);
    while (!finished) {
        // Placed again each frame, so the outline keeps to its cell while the board is still
        // growing in.
        GameView().board->SnapBlockByIndex(*noticeBlock, _parameter.x, _parameter.y);
        // Over the target the shadow shows where the piece lands instead.
        if (shown == snapCorrect) {
            shown = !snapCorrect;
            noticeBlock->SetActive(shown);
        }
        co_await Engine::Wait::Frame();
    }
    _pulse.Kill();
    noticeBlock->SetActive(false);
}

void PlayingViewTutorial::BeginDrag(BlockView& block) {
    // Makes HandLoop wait until the piece is placed or sent back.
    dragging = true;
    hand->SetActive(false);
    PlayingView::BeginDrag(block);
}

void PlayingViewTutorial::Dragging(BlockView& block) {
    PlayingView::Dragging(block);
    snapCorrect = _parameter.IsSamePosition(PredictSnapPosition(block));
}

void PlayingViewTutorial::Dropped(BlockView& block) {
    // Worked out again at the drop, as the piece may have moved since the last Dragging call.
    snapCorrect = _parameter.IsSamePosition(PredictSnapPosition(block));
    const BlockDraggable* handler = block.Draggable();
    const bool dragged = handler && handler->Dragged();
    const int slot = GameView().IndexOf(block);
    if (snapCorrect && dragged && slot == _parameter.index && Accepting() && GameView().board->CanInsert(block)) {
        noticeBlock->SnapHide();
        InsertBlock(block);
        BrixoGame* game = Game();
        // The offered slot had removed set to false in Setup, so true here means the insert took
        // place. Otherwise the code below brings the hand back for another try.
        finished = game && game->NextGeometricAt(slot).removed;
        // Leaves dragging set and the hand hidden; HandLoop still ends, because its wait also
        // stops on finished.
        if (finished) return;
    } else {
        ReturnBlock(block);
    }
    // Sent back: show the move again.
    snapCorrect = false;
    dragging = false;
    hand->SetActive(true);
}

bool PlayingViewTutorial::DropChosen() {
    const int slot = Chosen();
    if (slot < 0 || !Accepting()) return false;
    if (slot != _parameter.index || !_parameter.IsSamePosition(ChosenCell())) {
        // The piece stays chosen where it is: the outline shows where it goes.
        GameView().Dispatch([this](auto& listener) { listener.OnRejectInsertCommand(GameView()); });
        return true;
    }
    noticeBlock->SnapHide();
    return PlayingView::DropChosen();
}

bool PlayingViewTutorial::PutBackChosen() {
    if (!PlayingView::PutBackChosen()) return false;
    snapCorrect = false;
    dragging = false;
    hand->SetActive(true);
    return true;
}

void PlayingViewTutorial::OnChosenShown() {
    // Over the target the shadow shows the landing, as while dragging.
    snapCorrect = Chosen() == _parameter.index && _parameter.IsSamePosition(ChosenCell());
}

void PlayingViewTutorial::OnFinish(BrixoGame& game, PlayingState& state, const Fundamental::Game::Args& args) {
    // However the step's piece went down (dragged, by keys), the step is
    // over: the outline and the hand stop with it.
    finished = true;
    LogStep(false);
    // The state finishes inside Execute, before the command reaches the
    // views: swapped out now, this view would never hear the placement nor
    // release the game. Finish the tutorial as it lets go instead.
    if (parameters.empty()) _finishPending = true;
    PlayingView::OnFinish(game, state, args);
}

void PlayingViewTutorial::RequestNextState() {
    if (_finishPending && Holding()) {
        // Cleared first, so the hand-over runs once. The base call below still uses this view, so
        // FinishTutorial must leave it alive.
        _finishPending = false;
        GameView().FinishTutorial();
    }
    PlayingView::RequestNextState();
}

void PlayingViewTutorial::LogStep(bool begin) {
    // Steps opened from the how-to-play entry are not reported, nor are those of a mode without a
    // tutorial record.
    if (GameView().Argument.howToPlay || !_analytics) return;
    const auto tutorial = MasterTutorial::FindByModeId(GameView().modeId());
    if (!tutorial) return;
    _analytics->LogEvent("tutorial_" + tutorial->id + "_step_" + std::to_string(stepCount) +
                         (begin ? "_begin" : "_end"));
}

}  // namespace Blocks
