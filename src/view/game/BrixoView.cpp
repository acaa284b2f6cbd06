/*
 * Builds the nodes of the game screen, owns the running game and switches between normal play and
 * the tutorial. InitGame lets go of the old game, creates the next one with this view as its
 * listener and then calls SetupTutorial or SetupNormal. The two modes swap their playing views in
 * the list that game events are routed through. FinishTutorial swaps the view back but leaves the
 * rest of the normal setup to the next entry into the playing state. ShowInstructionRow chooses
 * between a timed note, the tutorial's instruction and the trophy.
 */
#include "view/game/BrixoView.h"

#include <algorithm>

#include "data/Data.h"
#include "data/records/MasterTutorial.h"
#include "data/records/UserBlocks.h"
#include "data/records/UserTutorial.h"
#include "engine/Log.h"
#include "engine/Wait.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "services/analytics/Analytics.h"
#include "view/board/BlockDraggable.h"
#include "view/game/AddGeometricView.h"
#include "view/game/EndView.h"
#include "view/game/PlayingView.h"
#include "view/game/SetupView.h"
#include "view/game/StartView.h"
#include "view/tutorial/PlayingViewTutorial.h"

namespace Blocks {

namespace {
constexpr float SHADOW_ALPHA = 0.4f;
constexpr float REGION_LINE = 3;
const Engine::Color MARK_COLOUR = Engine::Color::FromBytes(0x2F, 0x6F, 0xEB);
constexpr float MARK_PLATE_ALPHA = 0.14f;
}  // namespace

BrixoView::BrixoView(Engine::Node& parent, Engine::FrameLoop& loop, ThemeSystem& themeSystem,
                     Fundamental::Analytics* analytics)
    : _loop(loop), _themeSystem(themeSystem), _analytics(analytics), _noteRoutines(loop.Routines()) {
    // The nodes come first, because most state views are handed this object while they are
    // constructed.
    BuildNodes(parent);
    _startView = std::make_unique<StartView>();
    _setupView = std::make_unique<SetupView>(*this);
    _addGeometricView = std::make_unique<AddGeometricView>(*this);
    _playingView = std::make_unique<PlayingView>(*this);
    _endView = std::make_unique<EndView>(*this);
    _playingViewTutorial = std::make_unique<PlayingViewTutorial>(*this, _analytics);
    // The tutorial's view is left out on purpose: SetupTutorial puts it in the place of the normal
    // playing view.
    _stateViews = {_startView.get(), _setupView.get(), _addGeometricView.get(), _playingView.get(), _endView.get()};
}

BrixoView::~BrixoView() {
    // Only our own views: added ones may be gone already.
    for (StateView* own :
         std::initializer_list<StateView*>{_startView.get(), _setupView.get(), _addGeometricView.get(),
                                           _playingView.get(), _endView.get(), _playingViewTutorial.get()})
        if (own) own->ForgetGame();
    // Our widgets must not call into views that are gone.
    if (Engine::Node* root = _rootRef.Get()) {
        // Reached only while the root still exists. The parent may have destroyed the tree
        // earlier, and the pieces along with it.
        for (BlockView* piece : nextBlocks)
            if (BlockDraggable* handler = piece->Draggable()) handler->SetListener(nullptr);
        root->Destroy();
    }
}

// Positions set here are starting values; ApplyLayout replaces many of them. nextBlocks and
// chosenMarks are filled in slot order, and the methods that take or return an index rely on that.
void BrixoView::BuildNodes(Engine::Node& parent) {
    _root = &parent.AddChild<Engine::Node>("GameView");
    _rootRef = _root;
    trophyGroup = &_root->AddChild<Engine::Node>("Trophy");
    trophyGroup->SetLocalPosition({0, TROPHY_Y, 0});
    menuButton = &_root->AddChild<Engine::Node>("Menu");
    menuButton->SetLocalPosition({MENU_X, MENU_Y, 0});
    bombGroup = &_root->AddChild<Engine::Node>("Bombs");
    tutorialGroup = &_root->AddChild<Engine::Node>("Tutorial");
    tutorialGroup->SetLocalPosition({TUTORIAL_X, TUTORIAL_Y, 0});
    txtTutorialDesc = &tutorialGroup->AddChild<Engine::Text>("Description");
    txtTutorialDesc->SetSize({TUTORIAL_TEXT_WIDTH, TUTORIAL_TEXT_HEIGHT});
    // Remembered because a note changes the font size and ShowInstructionRow has to put it back.
    _instructionFontSize = txtTutorialDesc->FontSize();
    tutorialGroup->AddComponent<Engine::CanvasGroup>();  // a note fades in and out
    tutorialGroup->SetActive(false);
    skipTutorial = &_root->AddChild<Engine::Node>("SkipTutorial");
    skipTutorial->SetLocalPosition(GameLayout::Portrait().skip);
    skipTutorial->SetActive(false);

    board = &_root->AddChild<BlockView>(_loop, _themeSystem, false, "Board");
    board->SetLocalPosition({0, BOARD_Y, 0});
    // Lines between the 3 by 3 regions of the 9 by 9 board, at its full size.
    sudokuLine = &board->AddChild<Engine::Node>("SudokuLine");
    const float side = 9 * (BlockView::NORMAL_SIZE + BlockView::NORMAL_SPACING);
    for (int i = 0; i < 4; ++i) {
        auto& line = sudokuLine->AddChild<Engine::Image>("Line" + std::to_string(i));
        const float offset = (i % 2 == 0 ? -1.f : 1.f) * side / 6;
        line.SetSize(i < 2 ? Engine::Vector2{REGION_LINE, side} : Engine::Vector2{side, REGION_LINE});
        line.SetLocalPosition(i < 2 ? Engine::Vector3{offset, 0, 0} : Engine::Vector3{0, offset, 0});
        line.SetColor({0.5f, 0.5f, 0.5f, 0.6f});  // readable on the day and the night cells
        line.SetRaycastTarget(false);
    }
    sudokuLine->SetActive(false);

    snapBlock = &_root->AddChild<BlockView>(_loop, _themeSystem, true, "Shadow");
    auto& shade = snapBlock->AddComponent<Engine::CanvasGroup>();
    shade.SetAlpha(SHADOW_ALPHA);
    // The shadow can lie over the board, so pointer hits must pass through it.
    shade.SetBlocksRaycasts(false);
    snapBlock->SnapHide();

    for (int i = 0; i < BrixoGame::NUM_NEXT_BLOCK; ++i) {
        auto& slot = _root->AddChild<Engine::Node>("Slot" + std::to_string(i));
        // Slot 1 sits in the middle, with slot 0 one spacing to its left and slot 2 one to its
        // right.
        slot.SetLocalPosition({SLOT_SPACING * static_cast<float>(i - 1), SLOT_Y, 0});
        auto& mark = slot.AddChild<Engine::Node>("ChosenMark");
        auto& plate = mark.AddChild<Engine::Image>("Plate");
        plate.SetSize({SLOT_TOUCH, SLOT_TOUCH});
        plate.SetCornerRadius(MARK_RADIUS);
        plate.SetColor({MARK_COLOUR.r, MARK_COLOUR.g, MARK_COLOUR.b, MARK_PLATE_ALPHA});
        auto& bar = mark.AddChild<Engine::Image>("Bar");
        bar.SetSize({MARK_BAR_WIDTH, MARK_BAR_HEIGHT});
        bar.SetCornerRadius(MARK_BAR_HEIGHT / 2);
        // Rests the bar on the lower edge of the plate: with a plate of 200 and a bar 10 high the
        // centre is at -95, so the bar spans -100 to -90.
        bar.SetLocalPosition({0, -SLOT_TOUCH / 2 + MARK_BAR_HEIGHT / 2, 0});
        bar.SetColor(MARK_COLOUR);
        for (Engine::Image* image : {&plate, &bar}) image->SetRaycastTarget(false);  // the piece takes the pointer
        mark.SetActive(false);
        chosenMarks.push_back(&mark);
        auto& piece = slot.AddChild<BlockView>(_loop, _themeSystem, true, "Piece" + std::to_string(i));
        piece.AddComponent<BlockDraggable>(_loop, piece, Engine::Vector2{SLOT_TOUCH, SLOT_TOUCH});
        piece.Hide();
        nextBlocks.push_back(&piece);
    }
}

void BrixoView::ApplyLayout(const GameLayout& layout) {
    // A wide window resized stays in the same box: nothing moves, and the
    // tutorial's hand need not start over at every step of the resize.
    const bool moved = layout.board != _layout.board || layout.slots != _layout.slots;
    // Stored after the comparison above, which needs the old places. A change to the trophy, menu,
    // tutorial or skip position alone does not count as a move.
    _layout = layout;
    trophyGroup->SetLocalPosition(layout.trophy);
    menuButton->SetLocalPosition(layout.menu);
    tutorialGroup->SetLocalPosition(layout.tutorial);
    skipTutorial->SetLocalPosition(layout.skip);
    board->SetLocalPosition(layout.board);
    // Moves the slot node rather than the piece, so the mark comes along and the piece keeps its
    // own offset within the slot.
    for (std::size_t i = 0; i < nextBlocks.size() && i < layout.slots.size(); ++i)
        if (Engine::Node* slot = nextBlocks[i]->Parent()) slot->SetLocalPosition(layout.slots[i]);
    if (!moved) return;
    for (PlayingView* playing : {_playingView.get(), _playingViewTutorial.get()})
        if (playing) playing->OnScreenLayout();
}

void BrixoView::SetActiveIfChanged(Engine::Node* node, bool active) {
    if (node && node->ActiveSelf() != active) node->SetActive(active);
}

// Compares addresses; a block that is not one of the slot pieces, such as the board, gives -1.
int BrixoView::IndexOf(const BlockView& block) const {
    const auto it = std::find(nextBlocks.begin(), nextBlocks.end(), &block);
    return it == nextBlocks.end() ? -1 : static_cast<int>(it - nextBlocks.begin());
}

// Leaves at most one mark on. An index that fits no slot, such as -1, clears them all.
void BrixoView::MarkChosen(int index) {
    for (std::size_t i = 0; i < chosenMarks.size(); ++i)
        SetActiveIfChanged(chosenMarks[i], static_cast<int>(i) == index);
}

// Reads the answer from the nodes themselves, so there is no second record to keep in step with
// MarkChosen.
int BrixoView::MarkedSlot() const {
    for (std::size_t i = 0; i < chosenMarks.size(); ++i)
        if (chosenMarks[i]->ActiveSelf()) return static_cast<int>(i);
    return -1;
}

void BrixoView::ForgetGame() {
    for (StateView* view : _stateViews) view->ForgetGame();
    // The tutorial view is not in the list during normal play, so it is told separately. During a
    // tutorial it is told twice and must put up with that.
    if (_playingViewTutorial) _playingViewTutorial->ForgetGame();
    MarkChosen(-1);
    _iGame = nullptr;
}

// An unknown mode id is logged and gives false before anything is touched, so a game already
// running goes on.
bool BrixoView::InitGame() {
    const auto mode = Fundamental::Data::Find<MasterMode>(Argument.modeId);
    if (!mode) {
        Engine::Log::Error("No mode '" + Argument.modeId + "' to play");
        return false;
    }
    InitGame(*mode);
    return true;
}

void BrixoView::InitGame(const MasterMode& mode) {
    // The views drop their pointers to the old game before it is replaced below.
    ForgetGame();
    // Put the normal playing view back if a tutorial was left half way.
    if (_playingViewTutorial) std::erase(_stateViews, static_cast<StateView*>(_playingViewTutorial.get()));
    // After a finished tutorial the playing view is already back in the list; the check keeps it
    // from being added twice.
    if (std::find(_stateViews.begin(), _stateViews.end(), _playingView.get()) == _stateViews.end())
        _stateViews.push_back(_playingView.get());
    dirtySetupNormal = false;
    for (BlockView* piece : nextBlocks) piece->Hide();
    snapBlock->SnapHide();

    // The old game may still be on the call stack (a reset from one of its
    // own notifications): it is freed at the next reset instead.
    _retiredGame = std::move(_game);
    _game = std::make_unique<BrixoGame>();
    _game->masterMode = Argument.backup && !Argument.tutorial ? BoardOfSavedGame(mode) : mode;
    // Registered before Initialized(), so that this view and its state views hear what the game
    // announces from then on.
    _game->AddListener(this);
    // This view owns the game, so the call never outlives it.
    _game->scoreChanged = [this](int32_t previous) {
        const int32_t score = _game->score;
        Dispatch([previous, score](auto& listener) { listener.OnScoreChanged(previous, score); });
    };
    // For fresh normal games only, and before Initialized(): a saved game or a tutorial is not
    // seeded.
    if (seedGame && !Argument.backup && !Argument.tutorial) seedGame(*_game);
    _game->Initialized();
    // A tutorial lays out boards of its own: no replay could reach them.
    if (Argument.tutorial) _game->verifiable = false;
    if (Argument.tutorial) SetupTutorial();
    else SetupNormal();
}

// Needs Argument.backup to be set, which InitGame checks before calling.
MasterMode BrixoView::BoardOfSavedGame(const MasterMode& mode) const {
    // A configuration may have changed the mode's board since the game was
    // saved: it goes on on the board it was played on rather than be lost.
    const MasterMode played = Argument.backup->OnItsBoard(mode);
    if (played.sudoku == mode.sudoku && played.Shape == mode.Shape) return mode;
    std::string why;
    // The board of the save is used only when the save does not fit the current mode but does fit
    // its own board. If it fits neither, the mode is returned unchanged.
    if (SetupView::CanRestore(*Argument.backup, mode, why) || !SetupView::CanRestore(*Argument.backup, played, why))
        return mode;
    Engine::Log::Info("Saved game goes on on the board it was played on (" + BrixoGame::RawData::BoardName(played) +
                      "); mode '" + mode.id + "' now plays " + BrixoGame::RawData::BoardName(mode));
    return played;
}

void BrixoView::SetupNormal() {
    const MasterMode& mode = _game->masterMode;
    // Set before the row is shown below, because ShowInstructionRow reads it to choose between
    // trophy and instruction.
    normalState = true;
    SetActiveIfChanged(skipTutorial, false);
    SetActiveIfChanged(menuButton, true);
    SetActiveIfChanged(bombGroup, mode.Bomb.enable);
    SetActiveIfChanged(sudokuLine, mode.sudoku);
    if (_handOverPending) {
        // Cleared at once, so the note after a tutorial appears a single time and not at later
        // resets.
        _handOverPending = false;
        ShowNote(HAND_OVER, HAND_OVER_SECONDS);
    } else {
        ShowInstructionRow();
    }
    _game->scoring = true;
    // Practice on the day's deal never takes the place of a saved game.
    allowBackup = !watching && !(mode.Timer && mode.Timer->enable) && !Argument.Practice();
    if (mode.Bomb.enable && !watching) {
        if (auto user = Fundamental::Data::Get<UserBlocks>()) {
            UserBlocks::ModeRecord& record = user->Record(modeId());
            // Marked as soon as the introduction is shown, so a later game of this mode skips it.
            // Without UserBlocks data there is no introduction at all.
            if (!record.finishTutorial) {
                ShowBombTutorial();
                record.finishTutorial = true;
            }
        }
    }
}

void BrixoView::SetupTutorial() {
    if (!_playingViewTutorial) {
        Engine::Log::Error("No tutorial view for mode '" + modeId() + "': playing normally");
        SetupNormal();
        return;
    }
    // Taken out before the tutorial's view goes in, since events go to the first view in the list
    // that accepts the state.
    std::erase(_stateViews, static_cast<StateView*>(_playingView.get()));
    // This view was not in the list while the game was initialized, so it gets the game and its
    // initialization here.
    _playingViewTutorial->iGame = _game.get();
    _playingViewTutorial->OnInitialized(*_game);
    _stateViews.push_back(_playingViewTutorial.get());
    allowBackup = false;
    normalState = false;
    _game->scoring = false;
    // Drops a note still owed from an earlier tutorial that never got back to normal play.
    _handOverPending = false;
    ShowInstructionRow();
    SetActiveIfChanged(skipTutorial, true);
    // A first game has not set these yet; the bomb counter means nothing here.
    SetActiveIfChanged(bombGroup, _game->masterMode.Bomb.enable);
    SentLogTutorial(modeId(), true);
    SetActiveIfChanged(sudokuLine, _game->masterMode.sudoku);
}

void BrixoView::FinishTutorial() {
    // Asked for from the menu: a replay, not progress.
    if (!Argument.howToPlay) UserTutorial::Finish(modeId());
    if (_playingViewTutorial) std::erase(_stateViews, static_cast<StateView*>(_playingViewTutorial.get()));
    _stateViews.push_back(_playingView.get());
    // The game is still in the middle of its turn, so the nodes, scoring and backup flag wait for
    // OnStateEnter to call SetupNormal.
    dirtySetupNormal = true;
    _handOverPending = true;
    SentLogTutorial(modeId(), false);
}

// While a note is up the text is just kept; ShowInstructionRow shows it when the note ends.
void BrixoView::SetInstruction(const std::string& text) {
    _instruction = text;
    if (!_noteShowing && txtTutorialDesc) txtTutorialDesc->SetText(text);
}

void BrixoView::ShowNote(const std::string& text, float seconds) {
    // Stops the timer of an earlier note, which would otherwise end this one too soon.
    _noteRoutines.StopAll();
    _note = text;
    // Read before _noteShowing is set, as it would be true in any case afterwards.
    const bool shown = _noteShowing || (tutorialGroup && tutorialGroup->ActiveSelf());
    _noteShowing = true;
    ShowInstructionRow();
    // The row was empty (the best score was there): the note fades in.
    if (!shown) FadeInstructionRow(0, 1);
    _noteRoutines.Start(NoteTime(seconds));
}

// The fade is part of the time asked for: with a fade of 0.5, a note of 5 seconds waits 4.5 and
// fades for 0.5. The wait is at least one fade long, so a note of 0.6 takes 1 second in all.
Engine::Routine BrixoView::NoteTime(float seconds) {
    // Seconds, not frames: a still board idles while the note is read.
    co_await Engine::Wait::Seconds(std::max(seconds - NOTE_FADE_SECONDS, NOTE_FADE_SECONDS));
    // Only a row that empties fades; one the tutorial's instruction takes back just changes.
    const bool empties = normalState;
    if (empties) {
        FadeInstructionRow(1, 0);
        co_await Engine::Wait::Seconds(NOTE_FADE_SECONDS);
    }
    _noteShowing = false;
    ShowInstructionRow();
}

void BrixoView::FadeInstructionRow(float from, float to) {
    auto* group = tutorialGroup ? tutorialGroup->GetComponent<Engine::CanvasGroup>() : nullptr;
    if (!group) return;
    // Ends a fade still running, so two tweens do not write the same alpha.
    _loop.Tweens().Kill(group);
    group->SetAlpha(from);
    // By reference to the node: the view may go while it fades.
    Engine::NodeRef<Engine::Node> row(tutorialGroup);
    _loop.Tweens()
        .To<float>(from, to, NOTE_FADE_SECONDS,
                   [row](const float& a) {
                       if (Engine::Node* node = row.Get()) node->GetComponent<Engine::CanvasGroup>()->SetAlpha(a);
                   })
        .SetTarget(group);
}

// A note comes before everything else. Without one, the tutorial shows its instruction and normal
// play shows the trophy.
void BrixoView::ShowInstructionRow() {
    if (!txtTutorialDesc) return;
    if (_noteShowing) {
        txtTutorialDesc->SetFontSize(NOTE_FONT_SIZE);
        txtTutorialDesc->SetText(_note);
        SetActiveIfChanged(tutorialGroup, true);
        SetActiveIfChanged(trophyGroup, false);
        return;
    }
    // A note's fade can leave the row at alpha 0, so the fade is stopped and the row made opaque;
    // otherwise the next instruction would be invisible.
    if (auto* group = tutorialGroup->GetComponent<Engine::CanvasGroup>()) {
        _loop.Tweens().Kill(group);
        group->SetAlpha(1);
    }
    txtTutorialDesc->SetFontSize(_instructionFontSize);
    txtTutorialDesc->SetText(_instruction);
    SetActiveIfChanged(tutorialGroup, !normalState);
    SetActiveIfChanged(trophyGroup, normalState);
}

// Replays from the menu and modes without a tutorial record are not logged. For a tutorial with id
// T1 the events are tutorial_T1_start and tutorial_T1_finish.
void BrixoView::SentLogTutorial(const std::string& id, bool begin) {
    if (Argument.howToPlay || !_analytics) return;
    if (const auto tutorial = MasterTutorial::FindByModeId(id))
        _analytics->LogEvent("tutorial_" + tutorial->id + "_" + (begin ? "start" : "finish"));
}

void BrixoView::ShowNextBlock() {
    for (std::size_t i = 0; i < nextBlocks.size() && i < _game->nextGeometrics.size(); ++i) {
        NextGeometric& next = _game->NextGeometricAt(static_cast<int>(i));
        BlockView& piece = *nextBlocks[i];
        // Done for a removed piece as well, so its hidden view still matches the game's values.
        if (next.values) piece.Setup(next.values);
        if (next.removed || !next.values) {
            piece.Hide();
            continue;
        }
        // The views are reused from deal to deal, so size, tint and visibility are reset before
        // the piece is seen.
        piece.ForceCellSize(BlockView::HIDE_SIZE, BlockView::HIDE_SPACING);
        piece.Normal();
        piece.Show();
    }
}

// With numberSpawn 3 and timesExplosive 1 the text says "within 1 turn" and "every 3 turns"; a
// numberSpawn of 1 reads "after every turn" instead.
std::string BrixoView::BombIntroText(const BombConfig& bomb) {
    const auto turns = [](int n) { return std::to_string(n) + (n == 1 ? " turn" : " turns"); };
    const std::string every = bomb.numberSpawn == 1 ? "after every turn" : "every " + turns(bomb.numberSpawn);
    return "A bomb explodes and ends the game unless you clear it away within " + turns(bomb.timesExplosive) +
           ".\nA new bomb lands on the board " + every + ".";
}

void BrixoView::ShowBombTutorial() {
    const std::string content = BombIntroText(_game->masterMode.Bomb);
    const auto arg = Fundamental::GUI::ConfirmArg::Build("Bomb Mode", content,
                                                         {Fundamental::GUI::ButtonArg::Build("OK", true, nullptr)});
    // With no dialog hooked up the text goes to the log, and SetupNormal still marks it as seen.
    if (showConfirm) showConfirm(arg);
    else Engine::Log::Info("Bomb Mode: " + content);
}

void BrixoView::Dispatch(const ListenerAction& func) {
    Fundamental::Game::Blocks::Listeners::BrixoListenerExt::Dispatch(_listeners, func);
}

// Adding a listener twice has no effect, so each is notified once. The list holds plain pointers:
// a listener must be removed before it is destroyed.
void BrixoView::AddListener(Listener& listener) {
    if (std::find(_listeners.begin(), _listeners.end(), &listener) == _listeners.end()) _listeners.push_back(&listener);
}

void BrixoView::RemoveListener(Listener& listener) { std::erase(_listeners, &listener); }

void BrixoView::AddStateView(StateView& view) {
    if (std::find(_stateViews.begin(), _stateViews.end(), &view) != _stateViews.end()) return;
    _stateViews.push_back(&view);
    // A view added after the game was initialized has missed that call, so it is made up for here.
    if (_game) {
        view.iGame = _game.get();
        view.OnInitialized(*_game);
    }
}

bool BrixoView::BoardEmpty(const BrixoGame& game) {
    const IntGrid& cells = game.board.Cells();
    // Cells are addressed row first, and a value of 0 or below counts as empty.
    for (int y = 0; y < cells.Height(); ++y)
        for (int x = 0; x < cells.Width(); ++x)
            if (cells.At(y, x) > 0) return false;
    return true;
}

void BrixoView::RemoveStateView(StateView& view) { std::erase(_stateViews, &view); }

void BrixoView::SetPlayingViewTutorial(std::unique_ptr<PlayingView> view) { _playingViewTutorial = std::move(view); }

void BrixoView::OnStateEnter(BrixoGame& game, Fundamental::Game::IState& state) {
    if (&state == game.playing.get() && dirtySetupNormal) {
        // Cleared before the hook runs, since the hook may start another game and come back here.
        // If it returns true it has taken over and the normal setup is skipped; it is asked only
        // when the board is empty.
        dirtySetupNormal = false;
        if (startAfterTutorial && BoardEmpty(game) && startAfterTutorial()) return;
        SetupNormal();
    }
}

}  // namespace Blocks
