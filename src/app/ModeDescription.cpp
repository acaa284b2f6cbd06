#include "app/ModeDescription.h"

namespace App {

std::string ModeDescription::Duration(int seconds) {
    if (seconds >= 60 && seconds % 60 == 0) {
        const int minutes = seconds / 60;
        return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
    }
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

std::string ModeDescription::Of(const Blocks::MasterMode& mode) {
    // The rule a player meets first decides: a bomb or a clock changes how
    // a game ends, the board's shape only what clears.
    if (mode.Bomb.enable) return "Clear each bomb before it blows";
    if (mode.Timer && mode.Timer->enable && mode.Timer->sec > 0) {
        const std::string time = Duration(mode.Timer->sec);
        switch (mode.Timer->reset) {
            case Blocks::TimerReset::RenewBlock: return time + " for each set of pieces";
            case Blocks::TimerReset::Collect: return time + ", won back by every clear";
            case Blocks::TimerReset::None: break;
        }
        return "Score all you can in " + time;
    }
    if (mode.Shape == Blocks::Shape::QUAD) return "Fill a whole ring to clear it";
    if (mode.sudoku) return "Fill a row, a column or a square";
    return "Fill a row or a column to clear it";
}

}  // namespace App
