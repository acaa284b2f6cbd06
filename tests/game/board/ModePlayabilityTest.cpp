/*
 * Checks the rules that decide whether a stored mode can be played. Each case takes a fresh mode
 * that passes, changes one thing about it and compares the reported problem, word for word, with
 * the expected one. Cases come in pairs around a rule, one that breaks it and one that stays
 * inside it, and numbers belonging to a switched-off feature are expected to be ignored.
 */
#include "game/board/ModePlayability.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Blocks::MasterMode;
using Blocks::ModePlayability;

// A default mode has sudoku on and no timer, so both are set here to get a 10 by 10 board that
// passes.
MasterMode Playable() {
    MasterMode mode;
    mode.id = "m";
    mode.sudoku = false;
    mode.Timer = Blocks::Timer{};
    return mode;
}

TEST(ModePlayabilityTest, EachFieldThatStopsAGameIsNamed) {
    const struct {
        const char* name;
        std::function<void(MasterMode&)> change;
        const char* problem;  // empty: playable
    } cases[] = {
        {"an untimed 10 by 10 mode", [](MasterMode&) {}, ""},
        {"no id", [](MasterMode& m) { m.id.clear(); }, "id: empty"},
        {"no timer", [](MasterMode& m) { m.Timer.reset(); }, "Timer: missing"},
        {"a name of 40 letters", [](MasterMode& m) { m.Name = std::string(40, 'a'); }, ""},
        {"a name of 40 accented letters",
         [](MasterMode& m) {
             // Each letter is one character but two bytes in UTF-8, so the name is 80 bytes long
             // and must still count as 40.
             for (int i = 0; i < 40; ++i) m.Name += "\u00e9";
         },
         ""},
        {"a name of 1 MiB", [](MasterMode& m) { m.Name = std::string(1 << 20, 'a'); },
         "Name: 1048576 characters, more than 40"},
        {"a running timer of no time",
         [](MasterMode& m) {
             // A day is 24 * 60 * 60 = 86400 seconds, the upper end of the range.
             m.Timer = Blocks::Timer{true, {}, 0};
         },
         "Timer.sec: 0 is not 1 to 86400"},
        {"a running timer past a day",
         [](MasterMode& m) {
             m.Timer = Blocks::Timer{true, {}, 2147483647};
         },
         "Timer.sec: 2147483647 is not 1 to 86400"},
        {"a stopped timer's allowance is not read",
         [](MasterMode& m) {
             m.Timer = Blocks::Timer{false, {}, -5};
         },
         ""},
        {"a timed mode",
         [](MasterMode& m) {
             m.Timer = Blocks::Timer{true, Blocks::TimerReset::RenewBlock, 30};
         },
         ""},
        {"a 9 by 9 ring board",
         [](MasterMode& m) {
             // The sudoku flag asks for a 9 by 9 board, which the ring shape cannot have.
             m.Shape = Blocks::Shape::QUAD;
             m.sudoku = true;
         },
         "sudoku: a ring board (Shape QUAD) is 10 by 10"},
        {"a 9 by 9 square board", [](MasterMode& m) { m.sudoku = true; }, ""},
        {"bombs that never go off",
         [](MasterMode& m) {
             // The fields go enable, timesExplosive, numberSpawn, so the 0 here is timesExplosive.
             m.Bomb = {true, 0, 6};
         },
         "Bomb.timesExplosive: 0 is not 1 to 10000"},
        {"bombs that never come",
         [](MasterMode& m) {
             m.Bomb = {true, 12, -1};
         },
         "Bomb.numberSpawn: -1 is not 1 to 10000"},
        {"bombs switched off keep any numbers",
         [](MasterMode& m) {
             m.Bomb = {false, 0, 0};
         },
         ""},
        {"the shipped bomb rhythm",
         [](MasterMode& m) {
             m.Bomb = {true, 12, 6};
         },
         ""},
        {"a negative revive count",
         [](MasterMode& m) {
             // Zero revives are allowed, unlike the timer and bomb ranges, which start at 1.
             m.Revive = Blocks::Revive{true, -1};
         },
         "Revive.count: -1 is not 0 to 1000"},
        {"no revive at all", [](MasterMode& m) { m.Revive.reset(); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MasterMode mode = Playable();
        c.change(mode);
        const auto problem = ModePlayability::Problem(mode);
        // No problem comes back as an empty optional, which turns into the empty string of the
        // playable cases.
        EXPECT_EQ(problem.value_or(""), c.problem);
    }
}

}  // namespace
