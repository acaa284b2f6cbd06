#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/board/MasterMode.h"

namespace Scores {

// The modes a report may name, their rules (to replay a reported game) and
// the highest score each can plausibly reach. Modes come from the game's
// master document, read with the game's own codec; caps from the settings.
class ModeRules {
public:
    static constexpr int64_t DEFAULT_CAP = 10'000'000;
    static constexpr const char* TOTAL_ID = "total";

    ModeRules() = default;
    ModeRules(std::vector<Blocks::MasterMode> modes, int64_t defaultCap, std::map<std::string, int64_t> caps = {});

    // Reads the "Blocks_MasterMode" records of a master document; throws
    // std::runtime_error with the reason.
    static std::vector<Blocks::MasterMode> ModesOf(const std::string& masterDocument);

    // The cap of a mode a game can be played in, or none ("total" is no mode).
    std::optional<int64_t> CapOf(const std::string& mode) const;
    // A mode or "total": the boards that can be read.
    bool HasBoard(const std::string& mode) const;
    const std::vector<std::string>& Modes() const { return _modes; }
    // The rules of a mode, or none.
    const Blocks::MasterMode* Rules(const std::string& mode) const;

private:
    std::vector<std::string> _modes;
    std::vector<Blocks::MasterMode> _records;
    int64_t _defaultCap = DEFAULT_CAP;
    std::map<std::string, int64_t> _caps;
};

}  // namespace Scores
