#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Vector3.h"
#include "game/board/Array2D.h"
#include "game/board/MasterMode.h"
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
    int32_t index = 0;        // the slot that offers the piece
    Engine::Vector3 offset;   // added to the fingertip's start and end, design units
    std::string desc;

    bool IsSamePosition(CellIndex cell) const { return cell.x == x && cell.y == y; }

    static TutorialParameter FillOne();
    static TutorialParameter FillTwo();
    static TutorialParameter BorderOne();
    static TutorialParameter BorderTwo();
    static TutorialParameter SudokuOne();
    static TutorialParameter SudokuTwo();

    // The two steps that teach a mode: the 9 by 9 regions, the ring board,
    // else rows and columns.
    static std::vector<TutorialParameter> StepsOf(const MasterMode& mode);
};

}  // namespace Blocks
