/*
 * Loads the mode records from the master document and answers lookups on them. ModesOf reads and
 * validates the file, and the constructor takes such a list, derives the ids and checks the caps
 * against them. The lookups only read that state, and an unknown mode yields an empty answer
 * rather than an exception.
 */
#include "server/ModeRules.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "data/Data.h"
#include "data/json/JsonExtension.h"
#include "data/json/JsonLimits.h"

#include "server/ScorePeriod.h"

namespace Scores {

ModeRules::ModeRules(std::vector<Blocks::MasterMode> modes, int64_t defaultCap, std::map<std::string, int64_t> caps)
    : _records(std::move(modes)), _defaultCap(defaultCap), _caps(std::move(caps)) {
    // Reads _records because the modes parameter has already been moved from.
    for (const Blocks::MasterMode& mode : _records) _modes.push_back(mode.id);
    // Without this check a misspelt mode in the caps would be ignored, and the mode that was meant
    // would keep the default cap.
    for (const auto& [mode, cap] : _caps)
        if (std::find(_modes.begin(), _modes.end(), mode) == _modes.end())
            throw std::invalid_argument("score cap for unknown mode '" + mode + "'");
}

std::vector<Blocks::MasterMode> ModeRules::ModesOf(const std::string& masterDocument) {
    std::ifstream in(masterDocument, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read master document " + masterDocument);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::vector<Blocks::MasterMode> modes;
    try {
        Fundamental::Json::JsonLimits::CheckText(text);
        const auto doc = Fundamental::JsonExtension::Parse(text);
        if (!doc.is_object() || !doc.contains("Blocks_MasterMode") || !doc["Blocks_MasterMode"].is_array())
            throw std::runtime_error("it has no \"Blocks_MasterMode\" list");
        Fundamental::DataList<Blocks::MasterMode> records;
        Fundamental::JsonExtension::From(doc["Blocks_MasterMode"], records);
        // A mode the game cannot set up could never be replayed.
        for (const auto& mode : records) {
            if (!mode->Timer) throw std::runtime_error("mode '" + mode->id + "' has no Timer");
            modes.push_back(*mode);
        }
    } catch (const std::exception& e) {
        // Errors thrown inside the try pass through here too, so their messages also gain the
        // document's path.
        throw std::runtime_error("master document " + masterDocument + ": " + e.what());
    }
    if (modes.empty()) throw std::runtime_error("master document " + masterDocument + " has no modes");
    return modes;
}

const Blocks::MasterMode* ModeRules::Rules(const std::string& mode) const {
    for (const Blocks::MasterMode& m : _records)
        if (m.id == mode) return &m;
    return nullptr;
}

std::optional<int64_t> ModeRules::CapOf(const std::string& mode) const {
    if (std::find(_modes.begin(), _modes.end(), mode) == _modes.end()) return std::nullopt;
    const auto it = _caps.find(mode);
    // With a default of 10,000,000 and a cap of 5,000 for one mode, that mode gets 5,000 and the
    // others the default, each lowered to MAX_SCORE if it is larger.
    return std::min(it == _caps.end() ? _defaultCap : it->second, ScorePeriod::MAX_SCORE);
}

bool ModeRules::HasBoard(const std::string& mode) const { return mode == TOTAL_ID || CapOf(mode).has_value(); }

}  // namespace Scores
