/*
 * Checks the one-line text a game mode gets from its rules, and the wording of the time spans
 * inside it. A helper builds a mode from four settings, a table pairs such modes with the exact
 * line expected, and a loop compares them and holds each line to a length limit.
 */
#include "app/ModeDescription.h"

#include <gtest/gtest.h>

namespace {

using Blocks::TimerReset;

Blocks::MasterMode Mode(Blocks::Shape shape, bool sudoku, std::optional<Blocks::Timer> timer, bool bomb) {
    Blocks::MasterMode mode;
    mode.Shape = shape;
    mode.sudoku = sudoku;
    mode.Timer = timer;
    mode.Bomb.enable = bomb;
    return mode;
}

// Each mode's line names the rule that sets it apart; the one a game ends
// by (a bomb, the clock) wins over what clears.
TEST(ModeDescription, NamesTheRuleThatSetsTheModeApart) {
    using Blocks::Shape;
    // A timer that is present but switched off; it must read the same as the missing timer
    // (nullopt) in the last row.
    const Blocks::Timer off{false, TimerReset::None, 0};
    const struct {
        Blocks::MasterMode mode;
        const char* line;
    } cases[] = {
        {Mode(Shape::FULL, false, off, false), "Fill a row or a column to clear it"},
        {Mode(Shape::QUAD, false, off, false), "Fill a whole ring to clear it"},
        {Mode(Shape::FULL, true, off, false), "Fill a row, a column or a square"},
        {Mode(Shape::FULL, false, Blocks::Timer{true, TimerReset::None, 180}, false), "Score all you can in 3 minutes"},
        {Mode(Shape::FULL, false, Blocks::Timer{true, TimerReset::RenewBlock, 30}, false),
         "30 seconds for each set of pieces"},
        {Mode(Shape::FULL, false, Blocks::Timer{true, TimerReset::Collect, 60}, false),
         "1 minute, won back by every clear"},
        {Mode(Shape::FULL, false, Blocks::Timer{true, TimerReset::None, 0}, false),
         "Fill a row or a column to clear it"},
        {Mode(Shape::QUAD, true, Blocks::Timer{true, TimerReset::None, 90}, true), "Clear each bomb before it blows"},
        {Mode(Shape::FULL, false, std::nullopt, false), "Fill a row or a column to clear it"},
    };
    // The rows also fix the precedence: the bomb row has a ring shape, squares and a running
    // 90-second clock, yet only the bomb is named. An enabled timer of 0 seconds counts as no
    // clock.
    for (const auto& c : cases) {
        const std::string line = App::ModeDescription::Of(c.mode);
        EXPECT_EQ(line, c.line);
        EXPECT_LE(line.size(), 36u) << "one line of a home row";
    }
    EXPECT_EQ(App::ModeDescription::Duration(1), "1 second");
    // Only whole minutes turn into minutes: 120 does, while 90 stays in seconds.
    EXPECT_EQ(App::ModeDescription::Duration(90), "90 seconds");
    EXPECT_EQ(App::ModeDescription::Duration(120), "2 minutes");
}

}  // namespace
