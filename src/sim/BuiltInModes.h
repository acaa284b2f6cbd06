#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/board/MasterMode.h"

namespace Blocks::Sim {

// The shipped modes, until the master document is read here too.
const std::vector<MasterMode>& BuiltInModes();
std::optional<MasterMode> FindMode(const std::string& id);

}  // namespace Blocks::Sim
