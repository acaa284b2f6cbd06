#pragma once
#include <string>
#include <vector>

#include "DealCorpus.h"
#include "game/board/ListExtension.h"
#include "game/board/Logic.h"
#include "game/board/Pattern.h"
#include "game/flow/BrixoCommands.h"
#include "game/flow/BrixoGame.h"
#include "game/flow/BrixoStates.h"

namespace Blocks::Testing {

// The three layouts, untimed, without bombs or revives.
inline MasterMode Classic() { return Oracle::DealCorpus::Classic(); }
inline MasterMode Regions() { return Oracle::DealCorpus::Regions(); }
inline MasterMode Border() { return Oracle::DealCorpus::Border(); }

inline MasterMode MakeMode(const std::string& id) {
    MasterMode m = Classic();
    m.id = id;
    return m;
}

inline MasterMode Timed(TimerReset reset, int sec = 30) {
    MasterMode m = MakeMode("timed");
    m.Timer = Blocks::Timer{true, reset, sec};
    return m;
}

inline MasterMode Bombs(int numberSpawn, int timesExplosive) {
    MasterMode m = MakeMode("bomb");
    m.Bomb = BombConfig{true, timesExplosive, numberSpawn};
    m.Revive = Blocks::Revive{true, 1};
    return m;
}

// A game that has been set up and waits in Playing.
struct StartedGame {
    BrixoGame game;
    explicit StartedGame(const MasterMode& mode, uint32_t seed = 1) {
        ListExtension::Seed(seed);
        game.masterMode = mode;
        game.Initialized();
    }
    bool In(const Fundamental::Game::IState* state) const { return game.CurrentState() == state; }
    void Execute(BrixoCommand command) { game.Execute(std::move(command)); }

    // Writes a row of strings into the board ('#' occupied in colour 1, '.' empty, ' ' untouched).
    void Paint(const std::vector<std::string>& rows) {
        IntGrid& cells = game.board.Cells();
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
                if (rows[y][x] == '#') cells.Set(y, x, 1);
                if (rows[y][x] == '.') cells.Set(y, x, 0);
            }
    }
    void Fill(int value) {
        IntGrid& cells = game.board.Cells();
        for (int y = 0; y < cells.Height(); ++y)
            for (int x = 0; x < cells.Width(); ++x)
                if (cells.At(y, x) != -1) cells.Set(y, x, value);
    }
    // Puts named catalogue pieces into the slots, unplayed.
    void SetSlots(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            game.nextGeometrics[i].values = Pattern::Find(names[i]);
            game.nextGeometrics[i].removed = false;
        }
    }
    // The first position where slot i fits, in scan order; false when none.
    bool FirstFit(int slot, Position& at) const {
        const IntGrid& cells = game.board.Cells();
        for (int x = 0; x < cells.Width(); ++x)
            for (int y = 0; y < cells.Height(); ++y)
                if (Logic::CanInsert(cells, *game.nextGeometrics[slot].values, x, y)) {
                    at = {x, y};
                    return true;
                }
        return false;
    }
};

}  // namespace Blocks::Testing
