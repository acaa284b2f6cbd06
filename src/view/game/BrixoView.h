#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/RoutineGroup.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/board/MasterMode.h"
#include "game/flow/BrixoGame.h"
#include "view/listeners/BrixoListener.h"
#include "gui/windows/ConfirmArg.h"
#include "view/board/BlockView.h"
#include "view/game/BaseGameView.h"
#include "view/game/GameArgument.h"
#include "view/game/GameLayout.h"

namespace Fundamental {
class Analytics;
}

namespace Blocks {

class ThemeSystem;
class StartView;
class SetupView;
class AddGeometricView;
class PlayingView;
class EndView;

// The game view of a BrixoGame: builds the board, the three piece slots
// and the shadow piece under its own node, creates the game for a mode,
// gives each state a view and reports play to the in-game listeners.
//
// The game scene sets `Argument`, adds its listeners and extra state views
// (clean-up, revive), wires `showConfirm` and `isMenuShowing` to the window
// framework, then calls InitGame(). Calling InitGame() again starts over.
class BrixoView : public BaseGameView<BrixoGame> {
public:
    using Listener = Fundamental::Game::Blocks::Listeners::BrixoListener;
    using ListenerAction = std::function<void(Fundamental::Game::Blocks::Listeners::IBrixoListener&)>;

    // Portrait layout in design units (origin at the screen centre, y up);
    // GameLayout has the landscape one.
    static constexpr float BOARD_Y = 110;
    static constexpr float TROPHY_Y = 540;
    static constexpr float MENU_X = 300;
    static constexpr float MENU_Y = 560;
    static constexpr float TUTORIAL_Y = 565;  // where the trophy sits in normal play, clear of the score
    // Left of centre and narrower than the row: the menu button shares it.
    static constexpr float TUTORIAL_X = -45;
    static constexpr float TUTORIAL_TEXT_WIDTH = 560;
    static constexpr float TUTORIAL_TEXT_HEIGHT = 80;
    static constexpr float SLOT_Y = -390;
    static constexpr float SLOT_SPACING = 230;
    static constexpr float SLOT_TOUCH = 220;
    // The mark of the piece chosen with the keys: a faint plate over the
    // slot with a bar beneath it, in the buttons' blue (reads on both themes).
    static constexpr float MARK_RADIUS = 28;
    static constexpr float MARK_BAR_WIDTH = 120;
    static constexpr float MARK_BAR_HEIGHT = 8;

    BrixoView(Engine::Node& parent, Engine::FrameLoop& loop, ThemeSystem& themeSystem,
              Fundamental::Analytics* analytics = nullptr);
    ~BrixoView() override;
    BrixoView(const BrixoView&) = delete;
    BrixoView& operator=(const BrixoView&) = delete;

    BlockView* board = nullptr;
    std::vector<BlockView*> nextBlocks;
    // One per slot, behind its piece; shown on the slot of the piece the
    // keys act on.
    std::vector<Engine::Node*> chosenMarks;
    BlockView* snapBlock = nullptr;
    Engine::Text* txtTutorialDesc = nullptr;
    Engine::Node* tutorialGroup = nullptr;
    Engine::Node* skipTutorial = nullptr;  // shown with the tutorial; the scene puts its button in
    Engine::Node* trophyGroup = nullptr;
    Engine::Node* bombGroup = nullptr;
    Engine::Node* menuButton = nullptr;
    Engine::Node* sudokuLine = nullptr;

    GameArgument Argument;
    // A game played back for watching: it shows no tutorial and changes
    // nothing of the player's records (best scores, tutorial progress).
    bool watching = false;
    bool allowBackup = false;
    bool normalState = true;
    bool dirtySetupNormal = false;

    // Hooks to the window framework; either may stay empty.
    std::function<void(const Fundamental::GUI::ConfirmArg&)> showConfirm;
    std::function<bool()> isMenuShowing;
    // Seeds a new game (not a resumed one) before it starts: the score
    // service's dealt game when there is one, so it can verify the score.
    std::function<void(BrixoGame&)> seedGame;
    // At a tutorial's end, on an empty board: the scene may start the first
    // real game in its place (one the score service dealt, so it counts
    // verified; the tutorial's own boards no replay could reach). True when
    // it did; otherwise the tutorial's game goes on as a normal one.
    std::function<bool()> startAfterTutorial;

    const std::string& modeId() const { return Argument.modeId; }

    // Looks the mode up in the data store; false (logged) when it is unknown.
    bool InitGame();
    // Plays `mode` with `Argument`'s other settings.
    void InitGame(const MasterMode& mode);

    void SetupNormal();
    void SetupTutorial();
    void FinishTutorial();

    // A note for the player in the instruction row (where the tutorial
    // speaks; normal play shows the best score there), for `seconds`, fades
    // included; then the row shows what it would have shown. A newer note
    // replaces the one on screen.
    static constexpr float NOTE_FONT_SIZE = 26;
    static constexpr float NOTE_FADE_SECONDS = 0.25f;
    void ShowNote(const std::string& text, float seconds);
    bool NoteShowing() const { return _noteShowing; }
    // The tutorial step's instruction; under a note it shows when the note goes.
    void SetInstruction(const std::string& text);
    // After the last step the game is the player's: said so as it begins.
    static constexpr const char* HAND_OVER = "That's it! The game is yours now: keep clearing lines.";
    static constexpr float HAND_OVER_SECONDS = 5;
    void SentLogTutorial(const std::string& modeId, bool begin);
    void ShowNextBlock();
    void ShowBombTutorial();
    // The bomb mode's one-time explanation, counted in the mode's own numbers.
    static std::string BombIntroText(const BombConfig& bomb);

    void Dispatch(const ListenerAction& func);
    void AddListener(Listener& listener);
    void RemoveListener(Listener& listener);
    const std::vector<Listener*>& Listeners() const { return _listeners; }

    // Views of states this class does not show itself (clean-up, revive,
    // bombs). Not owned; they join the end of the list and must stay alive
    // until removed or until this view is destroyed.
    void AddStateView(StateView& view);
    void RemoveStateView(StateView& view);
    // No piece on the board (blocked cells do not count).
    static bool BoardEmpty(const BrixoGame& game);
    // The tutorial's playing view, which replaces the normal one while the
    // tutorial runs.
    void SetPlayingViewTutorial(std::unique_ptr<PlayingView> view);

    SetupView& GetSetupView() const { return *_setupView; }
    EndView& GetEndView() const { return *_endView; }
    PlayingView& GetPlayingView() const { return *_playingView; }
    PlayingView* GetPlayingViewTutorial() const { return _playingViewTutorial.get(); }
    Engine::Node& Root() const { return *_root; }
    Engine::FrameLoop& Loop() const { return _loop; }
    ThemeSystem& Themes() const { return _themeSystem; }
    // Moves the board, the slots and the groups to their places in
    // `layout`, during play too: a held or chosen piece's shadow and the
    // tutorial's hand follow the board.
    void ApplyLayout(const GameLayout& layout);
    const GameLayout& Layout() const { return _layout; }
    // Index of a piece widget in nextBlocks, -1 for any other widget.
    int IndexOf(const BlockView& block) const;
    // Marks the slot of the piece chosen with the keys; -1 marks none.
    void MarkChosen(int index);
    // The marked slot, -1 for none.
    int MarkedSlot() const;

protected:
    void OnStateEnter(BrixoGame& game, Fundamental::Game::IState& state) override;

private:
    // The mode's rules on the board the saved game of `Argument` was played on.
    MasterMode BoardOfSavedGame(const MasterMode& mode) const;
    static void SetActiveIfChanged(Engine::Node* node, bool active);
    // The instruction row as it should be now: the note, the tutorial's
    // instruction or the best score.
    void ShowInstructionRow();
    Engine::Routine NoteTime(float seconds);
    void FadeInstructionRow(float from, float to);
    void BuildNodes(Engine::Node& parent);
    void ForgetGame();

    Engine::FrameLoop& _loop;
    ThemeSystem& _themeSystem;
    Fundamental::Analytics* _analytics;
    Engine::Node* _root = nullptr;
    Engine::NodeRef<Engine::Node> _rootRef;
    std::vector<Listener*> _listeners;
    std::unique_ptr<StartView> _startView;
    std::unique_ptr<SetupView> _setupView;
    std::unique_ptr<AddGeometricView> _addGeometricView;
    std::unique_ptr<PlayingView> _playingView;
    std::unique_ptr<PlayingView> _playingViewTutorial;
    std::unique_ptr<EndView> _endView;
    std::unique_ptr<BrixoGame> _game;
    std::unique_ptr<BrixoGame> _retiredGame;
    GameLayout _layout = GameLayout::Portrait();
    std::string _instruction;
    float _instructionFontSize = 0;
    std::string _note;
    bool _noteShowing = false;
    bool _handOverPending = false;       // the tutorial ended; normal play begins with the hand-over
    Engine::RoutineGroup _noteRoutines;  // last: stopped before the nodes go
};

}  // namespace Blocks
