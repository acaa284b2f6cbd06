#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/board/MasterMode.h"

namespace Blocks::Sim {

// The modes of a master document (its "Blocks_MasterMode" list), read with
// the same codec the game uses.
class ModeCatalog {
public:
    // The document the game ships with.
    static std::filesystem::path ShippedMaster();

    // Throws std::runtime_error with a one-line reason when the file cannot
    // be read or holds no valid mode list.
    static ModeCatalog Load(const std::filesystem::path& masterDocument);

    const std::vector<MasterMode>& Modes() const { return _modes; }
    std::optional<MasterMode> Find(const std::string& id) const;
    std::string Ids() const;

private:
    std::vector<MasterMode> _modes;
};

}  // namespace Blocks::Sim
