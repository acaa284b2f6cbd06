#include "services/leaderboard/RankingModel.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "data/names/PlayerName.h"

namespace Fundamental {

namespace {

// Scores and ranks travel as 64-bit integers; a row past the 32-bit range
// shows at its edge instead of wrapping.
int32_t Int32(const nlohmann::json& value, const char* key) {
    if (value.is_number_unsigned())
        return static_cast<int32_t>(std::min<uint64_t>(value.get<uint64_t>(), std::numeric_limits<int32_t>::max()));
    if (!value.is_number_integer())
        throw std::invalid_argument(std::string("ranking row: \"") + key + "\" is not an integer");
    return static_cast<int32_t>(std::clamp<int64_t>(value.get<int64_t>(), std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

std::string Text(const nlohmann::json& value, const char* key) {
    if (!value.is_string()) throw std::invalid_argument(std::string("ranking row: \"") + key + "\" is not text");
    return value.get<std::string>();
}

}  // namespace

bool RankingModel::IsGameId(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

RankingModel RankingModel::From(const nlohmann::json& row) {
    RankingModel model;
    if (row.is_null()) return model;
    if (!row.is_object()) throw std::invalid_argument("ranking row is not a map");
    if (auto it = row.find("i"); it != row.end()) model.userId = Text(*it, "i");
    // A name from outside is cut where it enters: a huge one would keep the
    // text shaper busy for minutes on the frame thread.
    if (auto it = row.find("n"); it != row.end()) model.userName = Authen::PlayerName::Truncate(Text(*it, "n"));
    if (auto it = row.find("s"); it != row.end()) model.score = Int32(*it, "s");
    if (auto it = row.find("r"); it != row.end()) model.rank = Int32(*it, "r");
    // Only an id of the service's own form: it goes into a request's path.
    if (auto it = row.find("g"); it != row.end() && it->is_string() && IsGameId(it->get_ref<const std::string&>()))
        model.gameId = it->get<std::string>();
    return model;
}

std::vector<RankingModel> RankingModel::Create(const nlohmann::json& list) {
    if (!list.is_array()) throw std::invalid_argument("ranking rows are not a list");
    std::vector<RankingModel> models;
    models.reserve(list.size());
    for (const auto& row : list) models.push_back(From(row));
    return models;
}

}  // namespace Fundamental
