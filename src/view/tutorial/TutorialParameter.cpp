/*
 * Builds the prepared steps with which a mode teaches itself and picks the two that suit a given
 * mode. Boards are written as text, turned into grids, then bundled with a piece, a target cell, a
 * slot and an offset for the hand. Bomb and timed modes start from the plain line-filling steps
 * and change the text, the bomb ones also laying a bomb. A target has to match the gap drawn in
 * its board, so board, piece and position must change together.
 */
#include "view/tutorial/TutorialParameter.h"

#include <algorithm>
#include <memory>

#include "game/board/Pattern.h"

namespace Blocks {

namespace {

constexpr const char* DRAG_TEXT = "Drag the block to the target position!";
constexpr const char* MORE_TEXT = "Now fill the gap: clearing more lines at once scores higher!";

// The step offsets were tuned for a hand picture held at its middle, so
// that its fingertip came onto the piece; ours is held at the fingertip,
// and a part of each offset keeps the tip on the piece without the hand
// covering the whole target.
constexpr float OFFSET_SCALE = 40;

// Rows written as strings, one character a cell: '.' 0, '#' blocked (-1),
// a digit that colour.
Grid Board(const std::vector<const char*>& rows) {
    const int height = static_cast<int>(rows.size());
    // The width comes from the first row alone, so there must be at least one row and each must be
    // as long as the first.
    const int width = static_cast<int>(std::char_traits<char>::length(rows.front()));
    auto grid = std::make_shared<IntGrid>(height, width, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][x];
            grid->Set(y, x, c == '.' ? 0 : c == '#' ? -1 : c - '0');
        }
    return grid;
}

TutorialParameter Step(Grid board, Grid block, int x, int y, int index, float dx, float dy, const char* desc) {
    TutorialParameter step;
    step.board = std::move(board);
    step.block = std::move(block);
    step.x = x;
    step.y = y;
    step.index = index;
    // With the scale of 40, 0.25 and -0.2 become 10 and -8 design units.
    step.offset = {dx * OFFSET_SCALE, dy * OFFSET_SCALE, 0};
    step.desc = desc;
    return step;
}

}  // namespace

// The gap is columns 4 and 5 of rows 4 and 5, so filling it completes two rows and two columns.
TutorialParameter TutorialParameter::FillOne() {
    return Step(Board({"....11....", "....11....", "....11....", "....11....", "1111..1111", "1111..1111", "....11....",
                       "....11....", "....11....", "....11...."}),
                Pattern::b2(), 4, 4, 0, 0.25f, -0.2f, DRAG_TEXT);
}

// Rows 5 to 9 lack just column 5; filling it down from (5, 5) completes five rows at once.
TutorialParameter TutorialParameter::FillTwo() {
    return Step(Board({"..........", "..........", "..........", "..........", "..........", "99999.9999", "99999.9999",
                       "99999.9999", "99999.9999", "99999.9999"}),
                Pattern::b7_2(), 5, 5, 1, 0.2f, -0.4f, MORE_TEXT);
}

// The ring around the blocked middle is open at (2, 5), (2, 6), (2, 7), (3, 7) and (4, 7). The
// target is the top left of the box around those cells.
TutorialParameter TutorialParameter::BorderOne() {
    return Step(Board({"..........", "..........", "..777777..", "..7####7..", "..7####7..", "...####7..", "...####7..",
                       ".....777..", "..........", ".........."}),
                Pattern::b9_2(), 2, 5, 1, 0.25f, -0.5f, DRAG_TEXT);
}

// The corner gap spans two rings: (1, 8) closes the inner one, its other three cells the
// outermost.
TutorialParameter TutorialParameter::BorderTwo() {
    return Step(Board({"7777777777", "7777777777", "77......77", "77.####.77", "77.####.77", "77.####.77", "77.####.77",
                       "77......77", "..77777777", "..77777777"}),
                Pattern::b2(), 0, 8, 1, 0.25f, -0.2f, MORE_TEXT);
}

// The middle 3 by 3 region lacks its row 5, columns 3 to 5.
TutorialParameter TutorialParameter::SudokuOne() {
    return Step(Board({".........", ".........", ".........", "...777...", "...777...", ".........", ".........",
                       ".........", "........."}),
                Pattern::b5_1(), 3, 5, 1, 0.25f, -0.5f, DRAG_TEXT);
}

// The five open cells from (3, 6) down and along row 8 complete column 3, row 8 and a region
// together.
TutorialParameter TutorialParameter::SudokuTwo() {
    return Step(Board({"...6.....", "...6.....", "...6.....", "...6.....", "...6.....", "...6.....", "....66...",
                       "....66...", "666...666"}),
                Pattern::b9_2(), 3, 6, 0, 0.25f, -0.2f, MORE_TEXT);
}

TutorialParameter TutorialParameter::BombOne(int32_t remainTimes) {
    TutorialParameter step = FillOne();
    // A count of zero or less is raised to 1, so the bomb still has a turn left: 0 gives 1, 5
    // stays 5.
    step.booms = {{1, 4, std::max(1, remainTimes)}};
    step.desc = "Clear the line under the bomb to defuse it!";
    return step;
}

TutorialParameter TutorialParameter::BombTwo(int32_t remainTimes) {
    TutorialParameter step = FillTwo();
    step.booms = {{2, 7, std::max(1, remainTimes)}};
    step.desc = "A bomb goes off when its count reaches zero!";
    return step;
}

TutorialParameter TutorialParameter::TimedOne(TimerReset reset) {
    TutorialParameter step = FillOne();
    // The text of FillOne stays for a value that matches no case.
    switch (reset) {
        case TimerReset::RenewBlock: step.desc = "Be quick: the clock starts again with every new set!"; break;
        case TimerReset::Collect: step.desc = "Every clear fills the clock up again!"; break;
        case TimerReset::None: step.desc = "Clear all you can before the time runs out!"; break;
    }
    return step;
}

TutorialParameter TutorialParameter::TimedTwo() {
    TutorialParameter step = FillTwo();
    step.desc = "The clock starts once this one is placed!";
    return step;
}

std::vector<TutorialParameter> TutorialParameter::StepsOf(const MasterMode& mode) {
    // The first match wins: a sudoku mode with bombs gets the sudoku steps. The timer is tested
    // for presence before it is read.
    if (mode.sudoku) return {SudokuOne(), SudokuTwo()};
    if (mode.Shape == Shape::QUAD) return {BorderOne(), BorderTwo()};
    if (mode.Bomb.enable) return {BombOne(mode.Bomb.timesExplosive), BombTwo(mode.Bomb.timesExplosive)};
    if (mode.Timer && mode.Timer->enable) return {TimedOne(mode.Timer->reset), TimedTwo()};
    return {FillOne(), FillTwo()};
}

}  // namespace Blocks
