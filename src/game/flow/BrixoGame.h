#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/board/BoomModule.h"
#include "game/board/CleanUpResult.h"
#include "game/board/Geometric.h"
#include "game/board/MasterMode.h"
#include "game/board/NextGeometric.h"
#include "game/board/Random.h"
#include "game/flow/BrixoCommands.h"
#include "game/flow/BrixoState.h"
#include "game/flow/BrixoStates.h"
#include "game/flow/EndGame.h"
#include "game/flow/MoveLog.h"
#include "game/fsm/BaseGame.h"

namespace Blocks {

// One game from Start to End: board, three offer slots, bombs, timer, score
// and why it ended. Views drive it with commands and pauses only.
class BrixoGame : public Fundamental::Game::BaseGame {
public:
    static constexpr int TEN = 10;
    static constexpr int SUDOKU_SIDE = 9;
    static constexpr int NUM_NEXT_BLOCK = 3;

    // The snapshot of a running game: the saved-game record.
    class RawData {
    public:
        std::string modeId;
        Geometric board;
        std::vector<NextGeometric> nextGeometrics;
        int32_t remainSpawn = 0;
        std::vector<Boom::PlaceBoom> placeBooms;
        int32_t score = 0;
        // What replays the game: the server's id for it, the seed it began
        // with (16 hex digits; empty when the log cannot reproduce the game),
        // the generator as it stands, the moves and the play clock.
        std::string gameId;
        std::string seed;
        std::string random;
        std::string moves;
        int64_t playTimeMs = 0;

        void Copy(const BrixoGame& src);
        // Into a game whose Setup has run (board grid and three slots exist).
        void Fill(BrixoGame& desc) const;
        void BeforeEncode();
        void AfterDecode();

        // The mode's rules on the board this snapshot was played on. Its rows
        // and shape say which board that was (9 by 9 is the board with
        // regions), so a configuration that changed the mode's board since
        // does not strand the game; a board of no kind the game knows
        // leaves the mode as it is.
        MasterMode OnItsBoard(const MasterMode& mode) const;
        // "10 by 10", "9 by 9 with regions", "10 by 10 ring".
        static std::string BoardName(const MasterMode& mode);

        static std::string HexOf(uint64_t value);
        static std::optional<uint64_t> ParseHex(const std::string& text);
    };

    MasterMode masterMode;
    Geometric board;
    std::vector<NextGeometric> nextGeometrics;
    Boom::BoomModule boomModule;
    EndGame ended = EndGame::None;
    float timeRemain = 0;
    // The running score: kept by the rules as play happens (ScorePlacement,
    // ScoreCleanUp), reset by Start, restored from a snapshot.
    int32_t score = 0;
    // Off in a tutorial, whose boards are laid out for it: play scores nothing.
    bool scoring = true;
    // Hears every scoring, with the score before it (a clean-up that finds
    // nothing scores too: 0 points). Whoever shows the score listens here.
    std::function<void(int32_t previous)> scoreChanged;

    // Every draw of this game comes from here, so seed + moves replay it.
    Random random;
    uint64_t seed = 0;
    // False when the log cannot reproduce the game: a save from before logs
    // existed, or the developer's end-game hook.
    bool verifiable = true;
    // The score server's id for this game; empty when it has none.
    std::string gameId;
    MoveLog moveLog;
    // Seconds of play: advanced by the countdown of a timed mode, or read
    // from `playClock` when one is set (an untimed game needs no routine
    // stepping every frame just to count).
    double playTime = 0;
    std::function<double()> playClock;

    std::unique_ptr<BrixoState> start, setup, addGeometric, playing;
    std::unique_ptr<CleanUpState> cleanUp;
    std::unique_ptr<ReviveState> revive;
    std::unique_ptr<BrixoState> end;

    BrixoGame();
    ~BrixoGame() override;

    // Before Initialized; an unseeded game takes a seed from the shared generator.
    void Seed(uint64_t value);
    void Initialized() override;
    uint32_t PlayTimeMs() const;

    // Player input, checked by the current state as the framework does; any
    // of the four command records converts.
    using BaseGame::Execute;
    using BaseGame::IsValidate;
    void Execute(BrixoCommand command) { BaseGame::Execute(command); }
    bool IsValidate(BrixoCommand command) { return BaseGame::IsValidate(command); }

    NextGeometric& NextGeometricAt(int idx) { return nextGeometrics.at(static_cast<std::size_t>(idx)); }
    bool IsQuad() const { return masterMode.Shape == Shape::QUAD; }
    bool IsSudoku() const { return masterMode.sudoku; }

    // Points of play: a placed piece its cells, a clean-up its units. The
    // app, the simulator and the server's replay all score through these.
    void ScorePlacement(const IntGrid& piece);
    void ScoreCleanUp(const CleanUpResult& result);
    // Adds points (saturating at the ends of the range) and tells scoreChanged.
    void AddScore(int64_t points);

    // Which units are full under a mode's rules: rings only on the ring
    // board, else columns and rows, plus regions in a sudoku mode.
    static CleanUpResult PredictCleanUp(const MasterMode& mode, const IntGrid& blocks);
    // The same into `result`, reusing its arrays.
    static void PredictCleanUp(const MasterMode& mode, const IntGrid& blocks, CleanUpResult& result);
    CleanUpResult PredictCleanUp(const IntGrid& blocks) const { return PredictCleanUp(masterMode, blocks); }
    CleanUpResult PredictCleanUp(const Geometric& geometric) const { return PredictCleanUp(geometric.Cells()); }
    CleanUpResult PredictCleanUp() const { return PredictCleanUp(board); }
    // Columns, then rows, then regions, then rings.
    static void CleanUp(IntGrid& blocks, const CleanUpResult& result);
    void CleanUp(const CleanUpResult& result) { CleanUp(board.Cells(), result); }

protected:
    void OnAccepted(Fundamental::Game::ICommand& command) override;

private:
    bool _seeded = false;
};

}  // namespace Blocks
