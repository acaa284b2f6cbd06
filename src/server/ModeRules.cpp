#include "server/ModeRules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "server/ScorePeriod.h"

namespace Scores {

ModeRules::ModeRules(std::vector<std::string> modes, int64_t defaultCap, std::map<std::string, int64_t> caps)
    : _modes(std::move(modes)), _defaultCap(defaultCap), _caps(std::move(caps)) {
    for (const auto& [mode, cap] : _caps)
        if (std::find(_modes.begin(), _modes.end(), mode) == _modes.end())
            throw std::invalid_argument("score cap for unknown mode '" + mode + "'");
}

std::vector<std::string> ModeRules::ModesOf(const std::string& masterDocument) {
    std::ifstream in(masterDocument);
    if (!in) throw std::runtime_error("cannot read master document " + masterDocument);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("master document " + masterDocument + ": " + e.what());
    }
    if (!doc.is_object() || !doc.contains("Blocks_MasterMode") || !doc["Blocks_MasterMode"].is_array())
        throw std::runtime_error("master document " + masterDocument + " has no \"Blocks_MasterMode\" list");
    std::vector<std::string> modes;
    for (const auto& mode : doc["Blocks_MasterMode"])
        if (mode.is_object() && mode.contains("id") && mode["id"].is_string()) modes.push_back(mode["id"]);
    if (modes.empty()) throw std::runtime_error("master document " + masterDocument + " has no modes");
    return modes;
}

std::optional<int64_t> ModeRules::CapOf(const std::string& mode) const {
    if (std::find(_modes.begin(), _modes.end(), mode) == _modes.end()) return std::nullopt;
    const auto it = _caps.find(mode);
    return std::min(it == _caps.end() ? _defaultCap : it->second, ScorePeriod::MAX_SCORE);
}

bool ModeRules::HasBoard(const std::string& mode) const { return mode == TOTAL_ID || CapOf(mode).has_value(); }

}  // namespace Scores
