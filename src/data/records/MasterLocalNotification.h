#pragma once
#include <string>

#include "game/records/Multiable.h"

namespace Fundamental::LocalNotification {

struct MasterLocalNotification : Blocks::IMasterData, Blocks::Multiable {
    std::string title;
    std::string content;
    std::string timeNotification;
    std::string timeRepeat;
};

}  // namespace Fundamental::LocalNotification
