#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Vector3.h"
#include "game/board/Array2D.h"
#include "game/board/MasterMode.h"
#include "game/board/PlaceBoom.h"
#include "view/board/BlockView.h"

namespace Blocks {

// One guided step: a prepared board, the one piece offered for it, the cell
// its top-left grid cell must go to and the line that asks for it. Each
// step function builds a fresh board grid, so a played step never changes
// the next run's.
struct TutorialParameter {
    Grid board;
    Grid block;
    int32_t x = 0;
    int32_t y = 0;
    int32_t index = 0;       // the slot that offers the piece
    Engine::Vector3 offset;  // added to the fingertip's start and end, design units
    std::string desc;
    // Bombs laid on the prepared board (bomb modes only), in place of any there.
    std::vector<Boom::PlaceBoom> booms;

    bool IsSamePosition(CellIndex cell) const { return cell.x == x && cell.y == y; }

    static TutorialParameter FillOne();
    static TutorialParameter FillTwo();
    static TutorialParameter BorderOne();
    static TutorialParameter BorderTwo();
    static TutorialParameter SudokuOne();
    static TutorialParameter SudokuTwo();
    // Bomb modes: each clear takes a bomb with it. remainTimes: what a new bomb
    // of the mode has left.
    static TutorialParameter BombOne(int32_t remainTimes);
    static TutorialParameter BombTwo(int32_t remainTimes);
    // Timed modes: the rows and columns, with what the clock does.
    static TutorialParameter TimedOne(TimerReset reset);
    static TutorialParameter TimedTwo();

    // The two steps that teach a mode: the 9 by 9 regions, the ring board,
    // the bombs, the clock, else rows and columns.
    static std::vector<TutorialParameter> StepsOf(const MasterMode& mode);
};

}  // namespace Blocks
