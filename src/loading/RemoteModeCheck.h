#pragma once
#include <optional>
#include <string>

#include "data/DataElement.h"
#include "game/board/MasterMode.h"

namespace Fundamental {

// Screens a remote "Blocks_MasterMode" value before it is activated or kept:
// a mode that cannot be played is refused with one error line naming the
// mode and the field, and the shipped record of that id stands in for it.
class RemoteModeCheck {
public:
    static constexpr const char* KEY = "Blocks_MasterMode";

    // The text to activate (every playable remote mode, and the shipped one
    // for each refused mode), or none when nothing of the value can be used
    // (not a list of modes, an empty list): the shipped list stays.
    static std::optional<std::string> Filter(const std::string& value, const DataList<Blocks::MasterMode>* shipped);
};

}  // namespace Fundamental
