/*
 * Builds the score, bomb, praise and notice nodes under the game view, then makes the helpers that
 * drive them and plugs those into the view as listeners, state views and callbacks. Nodes come
 * first because the helpers are constructed on references to them. The places given while building
 * are starting values: the constructor ends with ApplyLayout, which can be called again for a new
 * layout. The destructor undoes the work from the outside in: registrations, callbacks, helpers,
 * then nodes, all through a view that must still be alive.
 */
#include "view/game/GameViews.h"

#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "view/game/AnimText.h"
#include "view/game/BoomModuleView.h"
#include "view/game/BrixoView.h"
#include "view/game/CleanUpView.h"
#include "view/game/EndView.h"
#include "view/game/ReviveView.h"
#include "view/game/SetupView.h"
#include "view/score/ModeNameLabel.h"
#include "view/score/ScoreRecorder.h"
#include "view/theme/TextGUIListener.h"

namespace Blocks {

std::unique_ptr<GameViews> GameViews::Attach(BrixoView& view) { return std::make_unique<GameViews>(view); }

GameViews::GameViews(BrixoView& view) : _view(view) {
    Engine::Node& root = view.Root();
    auto& score = root.AddChild<Engine::Text>("Score", "0");
    score.SetFontSize(SCORE_SIZE);
    score.SetLocalPosition({0, SCORE_Y, 0});
    _txtScore = Engine::NodeRef<Engine::Text>(&score);

    // Without a bomb group the two bomb texts hang under the root instead, so they exist in either
    // case and the code below needs no null checks.
    Engine::Node& counterParent = view.bombGroup ? *view.bombGroup : root;
    // Beside the score: how many placements until the next bomb.
    auto& counterLabel = counterParent.AddChild<Engine::Text>("NextBombLabel", "next bomb");
    counterLabel.SetFontSize(BOMB_LABEL_SIZE);
    counterLabel.SetLocalPosition({BOMB_COUNTER_X, SCORE_Y + BOMB_LABEL_DY, 0});
    auto& counter = counterParent.AddChild<Engine::Text>("NextBomb", "0");
    counter.SetFontSize(BOMB_COUNTER_SIZE);
    counter.SetLocalPosition({BOMB_COUNTER_X, SCORE_Y + BOMB_COUNTER_DY, 0});
    _txtBombCounter = Engine::NodeRef<Engine::Text>(&counter);
    _txtBombLabel = Engine::NodeRef<Engine::Text>(&counterLabel);

    // Left of the score, across from the bomb counter: the rules in play.
    auto& modeName = root.AddChild<Engine::Text>("ModeName", "");
    modeName.SetFontSize(MODE_NAME_SIZE);
    modeName.SetSize({MODE_NAME_WIDTH, MODE_NAME_HEIGHT});
    // The mirror image of the bomb counter's place: with BOMB_COUNTER_X at 260 the name sits at x
    // = -260.
    modeName.SetLocalPosition({-BOMB_COUNTER_X, SCORE_Y, 0});
    _txtModeName = Engine::NodeRef<Engine::Text>(&modeName);

    // Over the board but under the pieces and the one being dragged.
    auto& layer = root.AddChild<Engine::Node>("BombLayer");
    // One place after the board among the root's children, and later siblings draw on top. Going
    // by the board's index keeps this right when other children are added before it.
    layer.SetSiblingIndex(view.board->SiblingIndex() + 1);
    _bombLayer = Engine::NodeRef<Engine::Node>(&layer);

    auto& praise = root.AddChild<AnimText>(view.Loop().Tweens(), "Praise");
    praise.SetLocalPosition({0, PRAISE_Y, 0});
    _praise = Engine::NodeRef<AnimText>(&praise);

    // Why the game ended, over the greyed board, until the offer or the finish dialog comes.
    auto& notice = root.AddChild<Engine::Node>("Notify");
    notice.SetLocalPosition({0, BrixoView::BOARD_Y, 0});
    // The notice is only for reading: with the group and the panel both out of raycasting, presses
    // go through to what lies below.
    notice.AddComponent<Engine::CanvasGroup>().SetBlocksRaycasts(false);
    auto& panel = notice.AddChild<Engine::Image>("Panel");
    panel.SetSize({NOTICE_WIDTH, NOTICE_HEIGHT});
    panel.SetCornerRadius(NOTICE_CORNER);
    panel.SetColor({0.18f, 0.15f, 0.13f, 0.92f});
    panel.SetRaycastTarget(false);
    auto& reason = notice.AddChild<Engine::Text>("TxtNotify");
    // 20 units less than the panel in each direction, 520 by 110, so the words keep off its edges.
    reason.SetSize({NOTICE_WIDTH - 20, NOTICE_HEIGHT - 20});
    reason.SetFontSize(NOTICE_TEXT_SIZE);
    reason.SetColor({1, 1, 1, 1});
    auto& notify = notice.AddComponent<Engine::Animator>(view.Loop().Tweens());
    notify.AddClip(Engine::AnimationClip(ReviveView::OUT_OF_MOVE, NOTICE_SECONDS, "Shown")
                       .Fade(0, 1)
                       .Scale(0.6f, 1, Engine::Ease::OutBack));
    notify.AddClip(
        Engine::AnimationClip(ReviveView::NOTICE_LEAVE, ReviveView::NOTICE_LEAVE_SECONDS, "Hidden").Fade(1, 0));
    // Inactive until it is needed; its clips are already in place by then.
    notice.SetActive(false);
    _notice = Engine::NodeRef<Engine::Node>(&notice);

    // Made before the clean-up view, which is handed a reference to it, and before the callbacks
    // below, which keep its plain pointer.
    _booms = std::make_unique<BoomModuleView>(view, layer, &counter);
    _score = std::make_unique<ScoreRecorder>(score, view.Loop().Tweens());
    _modeName = std::make_unique<ModeNameLabel>(modeName);
    // Made after the window was dressed: these take the theme's ink themselves.
    for (Engine::Text* text : {&score, &counterLabel, &counter, &modeName})
        text->AddComponent<TextGUIListener>(view.Themes(), ThemeEnum::Game_Score);
    _cleanUp = std::make_unique<CleanUpView>(view, *_booms, praise);
    _revive = std::make_unique<ReviveView>(view, notify, reason);

    // The callbacks hold plain pointers to the helpers and own nothing. They must be cleared
    // before the helpers die, which the destructor does.
    BoomModuleView* booms = _booms.get();
    view.GetSetupView().startBombPlacement = [booms](BrixoGame&) { booms->StartPlaceNewBoom(); };
    view.GetSetupView().showBombCounter = [booms](BrixoGame&) { booms->UpdateCounter(); };
    ReviveView* revive = _revive.get();
    view.GetEndView().announceTimeOut = [revive](BrixoGame& game, std::function<void()> done) {
        revive->AnnounceTimeOut(game, std::move(done));
    };
    view.AddListener(*_score);
    view.AddListener(*_modeName);
    view.AddStateView(*_cleanUp);
    view.AddStateView(*_revive);
    // Comes last because it moves nodes made all through this constructor. From here on the view's
    // current layout decides the places, not the portrait constants.
    ApplyLayout(view.Layout());
}

// Moves whatever nodes are still there; each reference is tested first. The label and the counter
// share one anchor and keep their own offsets: an anchor at y = 470 puts the label at 504 and the
// number at 460.
void GameViews::ApplyLayout(const GameLayout& layout) {
    if (_txtScore) _txtScore->SetLocalPosition(layout.score);
    const Engine::Vector3 counter = layout.bombCounter;
    if (_txtBombLabel) _txtBombLabel->SetLocalPosition({counter.x, counter.y + BOMB_LABEL_DY, counter.z});
    if (_txtBombCounter) _txtBombCounter->SetLocalPosition({counter.x, counter.y + BOMB_COUNTER_DY, counter.z});
    if (_txtModeName) _txtModeName->SetLocalPosition(layout.modeName);
    if (_praise) _praise->SetLocalPosition(layout.praise);
    if (_notice) _notice->SetLocalPosition(layout.notice);
    // The layer takes the board's shift, not a place of its own, as bombs inside it are positioned
    // on board cells.
    if (_bombLayer) _bombLayer->SetLocalPosition(layout.BoardShift());
}

// The view is told to let go of every helper before any is destroyed, so it is never left with a
// dangling listener, state view or callback.
GameViews::~GameViews() {
    _view.RemoveStateView(*_revive);
    _view.RemoveStateView(*_cleanUp);
    _view.RemoveListener(*_modeName);
    _view.RemoveListener(*_score);
    _view.GetSetupView().startBombPlacement = nullptr;
    _view.GetSetupView().showBombCounter = nullptr;
    _view.GetEndView().announceTimeOut = nullptr;
    // Users go before what they use: the clean-up view holds a reference to the bomb helper, so
    // the bomb helper goes last.
    _revive.reset();
    _cleanUp.reset();
    _modeName.reset();
    _score.reset();
    _booms.reset();
    // The nodes outlive the helpers that were given references to them. A reference whose node is
    // already gone tests false and is skipped.
    if (_notice) _notice->Destroy();
    if (_praise) _praise->Destroy();
    if (_bombLayer) _bombLayer->Destroy();
    if (_txtBombCounter) _txtBombCounter->Destroy();
    if (_txtBombLabel) _txtBombLabel->Destroy();
    if (_txtModeName) _txtModeName->Destroy();
    if (_txtScore) _txtScore->Destroy();
}

}  // namespace Blocks
