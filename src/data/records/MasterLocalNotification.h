#pragma once
#include <chrono>
#include <string>

#include "game/records/Multiable.h"

namespace Fundamental::LocalNotification {

// One reminder text. `id` names the notification's action; the times are
// written as hours and minutes, "6h30" or "6:30".
struct MasterLocalNotification : Blocks::IMasterData, Blocks::Multiable {
    std::string title;
    std::string content;
    std::string timeNotification;
    std::string timeRepeat;

    // Splits at 'h', then at ':'; false (and both 0) with an error line when
    // neither separator splits the text. A part that is not a number throws.
    static bool Time(const std::string& time, int& hours, int& minutes);
    // The span of Time(time, ...), zero when it failed.
    static std::chrono::minutes Time(const std::string& time);

    std::chrono::minutes TimeNotification() const { return Time(timeNotification); }
    std::chrono::minutes TimeRepeat() const { return Time(timeRepeat); }
};

}  // namespace Fundamental::LocalNotification
