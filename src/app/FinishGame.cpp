/*
 * Builds and runs the dialog that closes a game. MakeTemplate lays out the nodes and hands their
 * pointers to the window component; OnShow then fills them from the positional show arguments, and
 * FinishShowing counts the score up to the value OnShow kept. New game and Home both go through
 * ProcessClose, which queues the listener's call for after the hide and asks for the rating prompt
 * or an interstitial before it. Node pointers and services may be null, so the methods check them
 * before use.
 */
#include "app/FinishGame.h"
#include "view/game/ReviveView.h"

#include "app/DailyFinish.h"
#include "app/KeyboardButtons.h"
#include "app/RatePrompts.h"
#include "app/ScreenKit.h"
#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "engine/Container.h"
#include "engine/ui/Animator.h"
#include "game/board/MasterMode.h"
#include "gui/GUI.h"
#include "gui/windows/LeaderBoardDialogBase.h"
#include "services/ads/Ads.h"
#include "services/leaderboard/DailyChallenge.h"
#include "sound/SoundName.h"
#include "sound/Sounds.h"

namespace App {

FinishGame::FinishGame(Engine::Node& node, Engine::TweenManager& tweens, Nodes nodes)
    : Fundamental::GUI::FinishGameWindowBase(node), _tweens(tweens), _nodes(nodes), _root(&node) {
    // A missing button is skipped. The handler's id is kept with a node reference so that the
    // destructor can remove it from buttons that still exist.
    auto bind = [this](Engine::Button* button, std::function<void()> action) {
        if (button)
            _clicks.emplace_back(Engine::NodeRef<Engine::Button>(button), button->OnClick().Add(std::move(action)));
    };
    bind(nodes.reset, [this] { OnClickReset(); });
    bind(nodes.home, [this] { OnClickHome(); });
    bind(nodes.leaderBoard, [this] { ShowLeaderBoard(); });
    bind(nodes.look, [this] { _previewHidden ? ShowCanvas() : HideCanvas(); });
    bind(nodes.watchAgain, [this] { WatchAgain(); });
}

FinishGame::~FinishGame() {
    // The count-up is tagged with this window and the fade with the canvas group, so both targets
    // are killed; their callbacks hold raw node pointers and must not run on.
    _tweens.Kill(this);
    _tweens.Kill(_nodes.canvasGroupPreview);
    for (auto& [button, id] : _clicks)
        if (Engine::Button* b = button.Get()) b->OnClick().Remove(id);
}

std::unique_ptr<Engine::Node> FinishGame::MakeTemplate(Engine::FrameLoop& loop, Blocks::ThemeSystem& themes,
                                                       Engine::Input& input) {
    // The root is bare: the card inside fades away to show the game's own
    // board behind the dialog, while the look button stays.
    auto root = std::make_unique<Engine::Node>("FinishGame");
    root->AddComponent<Engine::CanvasGroup>();
    root->AddComponent<Engine::Animator>(loop.Tweens()).AddWindowClips();
    auto& preview = root->AddChild<Engine::Node>("Preview");
    auto& group = preview.AddComponent<Engine::CanvasGroup>();
    auto& card = preview.AddChild<Engine::Image>("Card");
    card.SetSize({WIDTH, HEIGHT});
    card.SetCornerRadius(40);
    card.SetColor(ScreenKit::PANEL);

    Nodes nodes;
    nodes.canvasGroupPreview = &group;
    ScreenKit::AddText(preview, "Title", "Game over", ScreenKit::TITLE_SIZE + 8, {WIDTH - 60, 70}, {0, TITLE_Y, 0});
    nodes.txtMode = &ScreenKit::AddText(preview, "Mode", "", ScreenKit::BODY_SIZE, {WIDTH - 60, 44}, {0, MODE_Y, 0},
                                        ScreenKit::MUTED_INK);
    // A well under the cells, so the empty ones read as a board.
    auto& well = preview.AddChild<Engine::Image>("MiniBoardWell");
    well.SetSize({WELL_SIDE, WELL_SIDE});
    well.SetCornerRadius(16);
    well.SetLocalPosition({0, BOARD_Y, 0});
    well.SetColor({0, 0, 0, 0.07f});
    well.SetRaycastTarget(false);
    auto& board = preview.AddChild<Blocks::BlockView>(loop, themes, false, "MiniBoard");
    board.SetLocalPosition({0, BOARD_Y, 0});
    nodes.miniBoard = &board;
    ScreenKit::AddText(preview, "ScoreLabel", "score", ScreenKit::BODY_SIZE, {300, 40}, {0, SCORE_LABEL_Y, 0},
                       ScreenKit::MUTED_INK);
    nodes.txtScore = &ScreenKit::AddText(preview, "TxtScore", "0", SCORE_SIZE, {WIDTH - 60, 100}, {0, SCORE_Y, 0});
    nodes.txtBest = &ScreenKit::AddText(preview, "TxtBest", "", ScreenKit::BODY_SIZE, {WIDTH - 60, 44}, {0, BEST_Y, 0},
                                        ScreenKit::MUTED_INK);
    const Engine::Vector2 size{BUTTON_WIDTH, BUTTON_HEIGHT};
    // Half a button plus half the gap: (260 + 24) / 2 = 142, so the pair spans -272 to 272 with 24
    // units free in the middle.
    const float dx = (BUTTON_WIDTH + BUTTON_GAP) / 2;
    nodes.home = &ScreenKit::AddButton(preview, "Home", "Home", size, {-dx, BUTTONS_Y, 0}, false);
    nodes.reset = &ScreenKit::AddButton(preview, "NewGame", "New game", size, {dx, BUTTONS_Y, 0}, true);
    nodes.leaderBoard = &ScreenKit::AddButton(preview, "LeaderBoard", "Leaderboard", {BUTTON_WIDTH, 80},
                                              {-dx, LEADERBOARD_Y, 0}, false);
    nodes.watchAgain =
        &ScreenKit::AddButton(preview, "WatchAgain", "Watch again", {BUTTON_WIDTH, 80}, {dx, LEADERBOARD_Y, 0}, false);
    // The row's centre is -440 - 100 = -540, below the plain card's bottom edge at -500, so it
    // needs the taller card from MakeRoomForDaily.
    nodes.daily = &DailyFinish::Build(preview, loop, {0, BEST_Y, 0}, {0, DAILY_ROW_Y, 0}, {BUTTON_WIDTH, 80});
    // Outside the card, so it can bring the card back.
    nodes.look = &ScreenKit::AddButton(*root, "Look", "Board", {LOOK_WIDTH, LOOK_HEIGHT},
                                       {WIDTH / 2 - LOOK_WIDTH / 2 - 24, HEIGHT / 2 - LOOK_HEIGHT / 2 - 24, 0}, false);
    static_cast<Engine::Text*>(nodes.look->Find("Label"))->SetFontSize(ScreenKit::BODY_SIZE - 4);

    // Comes after the daily row because the key list takes its copy button. New game is first in
    // the list, and index 0 starts the selection there.
    root->AddComponent<KeyboardButtons>(
            loop.Routines(), input,
            std::vector<Engine::Button*>{nodes.reset, nodes.home, nodes.leaderBoard, nodes.watchAgain,
                                         &nodes.daily->CopyButton(), nodes.look})
        .Select(0);
    auto& window = root->AddComponent<FinishGame>(loop.Tweens(), nodes);
    window._timeAnimScore = TIME_ANIM_SCORE;
    window._timeFace = TIME_FACE;
    window.OnValidate();
    return root;
}

void FinishGame::Inject(Engine::Container& container) {
    Fundamental::GUI::FinishGameWindowBase::Inject(container);
    _ads = container.TryResolve<Fundamental::Ads::Ads>();
    _sounds = container.TryResolve<Fundamental::Sounds::Sounds>();
    _rateMeSystem = container.TryResolve<RatePrompts>();
}

// Arguments are read by position: 0 the board, 1 the score, 2 the game argument, 3 the end reason,
// 4 the recorded moves, 5 the service's game id. Each is read with a fallback value.
void FinishGame::OnShow(const Fundamental::GUI::WindowArgs& args) {
    _score = ShowingArg<int>(1, 0);
    _argument = ShowingArg<Blocks::GameArgument>(2, Blocks::GameArgument::Default());
    if (const Blocks::Grid board = ShowingArg<Blocks::Grid>(0, nullptr); board && _nodes.miniBoard) {
        _nodes.miniBoard->Setup(board);
        _nodes.miniBoard->ForceCellSize(MINI_CELL, MINI_SPACING);
    }
    if (_nodes.txtScore) _nodes.txtScore->SetText("0");
    _watch = ShowingArg<Fundamental::GUI::WatchGameWindowBase::Argument>(4, {});
    // A game with no moves to show (a tutorial, one ended by hand) cannot be watched.
    if (_nodes.watchAgain) _nodes.watchAgain->SetActive(!_watch.moves.empty());
    const auto mode = Fundamental::Data::Find<Blocks::MasterMode>(_argument.modeId);
    std::string line = mode && !mode->Name.empty() ? mode->Name : _argument.modeId;
    // Argument 3, the end's reason, beside the mode: the notice that named it
    // has gone by now, and the title row keeps room for the Board button.
    if (const auto ended = static_cast<Blocks::EndGame>(ShowingArg<int>(3, 0)); ended != Blocks::EndGame::None)
        line += std::string(" - ") + Blocks::ReviveView::FindEndGameLabel(ended);
    if (_argument.daily) line = std::string(_argument.Practice() ? "Practice" : "Daily challenge") + " \u00b7 " + line;
    if (_nodes.txtMode) _nodes.txtMode->SetText(line);
    if (auto user = Fundamental::Data::Get<Blocks::UserBlocks>(); user && _nodes.txtBest) {
        const int best = user->HightScore(_argument.modeId);
        // A tie counts, so the line comes out the same whether or not the record already holds
        // this score: 120 against a best of 120 is a new best. A score of 0 never is.
        _nodes.txtBest->SetText(_score > 0 && _score >= best ? "New best!" : "best " + std::to_string(best));
    }
    // Argument 5, the service's id for the game: the day's attempt shows its rank instead of the best.
    const bool daily = _nodes.daily && _nodes.daily->Show(_argument, ShowingArg<std::string>(5, ""));
    // The best should be active exactly when the daily row is not shown, so equal flags mean it is
    // in the wrong state, and only then is it switched.
    if (_nodes.txtBest && _nodes.txtBest->ActiveSelf() == daily) _nodes.txtBest->SetActive(!daily);
    MakeRoomForDaily(daily && !_argument.Practice());
    if (_sounds) _sounds->PlayBGM(Vantel::SoundName::BGM_GAME_COMPLETE);
    (void)args;
}

void FinishGame::FinishShowing() {
    Engine::Text* text = _nodes.txtScore;
    if (!text) return;
    _tweens.To<int>(0, _score, _timeAnimScore, [text](int value) { text->SetText(std::to_string(value)); })
        .SetTarget(this);
}

void FinishGame::OnHide(const Fundamental::GUI::WindowArgs&) {
    if (_sounds) _sounds->PlayDefaultBGM();
}

void FinishGame::OnClickReset() {
    // The listener is copied out because the hide event fires when this window may already be
    // gone, so the action must not capture the window itself.
    Fundamental::GUI::IMenuInGameListener* listener = _listener;
    ProcessClose(
        [listener] {
            if (listener) listener->Reset();
        },
        "finish_reset");
}

void FinishGame::OnClickHome() {
    Fundamental::GUI::IMenuInGameListener* listener = _listener;
    ProcessClose(
        [listener] {
            if (listener) listener->OnGotoHome();
        },
        "finish_home");
}

// Orders the close: latch, queue the next step, then either the prompt or the ad, then hide. The
// flag is never cleared, so one window closes through here once.
void FinishGame::ProcessClose(std::function<void()> eventHide, const char* placement) {
    // One close per dialog: a second press during the hide must not queue a second game.
    if (_closing || !Builder()) return;
    _closing = true;
    // Runs once the dialog is gone, so the next step starts on a clear screen.
    Builder()->EventHide.Add(std::move(eventHide));
    // Both callbacks are tested for being set before the call, as an empty one cannot be called.
    // Tutorial games never ask.
    const bool enjoying = !_argument.tutorial && _rateMeSystem && _rateMeSystem->isNeedShowEnjoying &&
                          _rateMeSystem->showEnjoying && _rateMeSystem->isNeedShowEnjoying(_score);
    if (enjoying) {
        // The prompt may finish after the dialog's node has gone, so the reference is tested
        // before the window is touched.
        Engine::NodeRef<Engine::Node> root = _root;
        _rateMeSystem->showEnjoying([this, root] {
            if (root) Hide();
        });
        // The prompt takes the ad's place: there is no interstitial on this path, and the hide
        // waits for the prompt's callback.
        return;
    }
    if (_ads) _ads->Interstitial(placement);
    Hide();
}

void FinishGame::ShowLeaderBoard() {
    if (_gui)
        _gui->Show<Fundamental::GUI::LeaderBoardDialogBase>(
            // The day's attempt opens its own board.
            Fundamental::GUI::LeaderBoardDialogBase::Argument{.mode = _argument.daily && !_argument.Practice()
                                                                          ? Fundamental::DailyChallenge::BOARD_ID
                                                                          : _argument.modeId});
}

void FinishGame::MakeRoomForDaily(bool daily) {
    // The card grows downwards by a row for Copy result; the rest stays where it is.
    Engine::Node* root = _root.Get();
    Engine::Image* card = root ? root->FindAs<Engine::Image>("Preview/Card") : nullptr;
    if (!card) return;
    // Growing by 100 and moving down by 50 keeps the top edge at 500 while the bottom goes from
    // -500 to -600, which takes in the copy button's span of -580 to -500. The plain case sets
    // both values back.
    card->SetSize({WIDTH, daily ? HEIGHT + DAILY_ROW : HEIGHT});
    card->SetLocalPosition({0, daily ? -DAILY_ROW / 2 : 0, 0});
}

void FinishGame::WatchAgain() {
    if (_gui && !_watch.moves.empty()) _gui->Show<Fundamental::GUI::WatchGameWindowBase>(_watch);
}

void FinishGame::FadePreview(float to) {
    Engine::CanvasGroup* group = _nodes.canvasGroupPreview;
    if (!group) return;
    // A running fade is dropped first, or two would write the alpha at once. The new one starts
    // from the current alpha, so turning back at 0.5 does not jump; it still takes the full
    // _timeFace.
    _tweens.Kill(group);
    _tweens.To<float>(group->Alpha(), to, _timeFace, [group](float alpha) { group->SetAlpha(alpha); }).SetTarget(group);
}

// Presses stop at once, not at the end of the fade, so a half-faded button cannot be clicked.
void FinishGame::HideCanvas() {
    _previewHidden = true;
    FadePreview(0);
    // The faded card must not take presses meant for nothing.
    if (_nodes.canvasGroupPreview) _nodes.canvasGroupPreview->SetBlocksRaycasts(false);
}

void FinishGame::ShowCanvas() {
    _previewHidden = false;
    FadePreview(1);
    if (_nodes.canvasGroupPreview) _nodes.canvasGroupPreview->SetBlocksRaycasts(true);
}

}  // namespace App
