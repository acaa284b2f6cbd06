#pragma once
#include <string>

#include "game/board/MasterMode.h"

namespace App {

// The line under a mode's name on home: what is different about it, read
// from its rules, so a mode from a remote configuration gets one too. Short
// enough for one line of the row.
class ModeDescription {
public:
    static std::string Of(const Blocks::MasterMode& mode);
    // "3 minutes", "1 minute", "45 seconds".
    static std::string Duration(int seconds);
};

}  // namespace App
