#include "server/ReportHandler.h"

namespace Scores {

bool ReportHandler::IsGameId(const std::string& text) {
    if (text.empty() || text.size() > MAX_GAME_ID) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

ApiReply ReportHandler::Handle(const std::string& playerId, const nlohmann::json& body) {
    if (!body.is_object()) return ApiReply::Error(400, "a report is a JSON object with mode, score and gameId");
    const auto mode = body.find("mode");
    const auto score = body.find("score");
    const auto gameId = body.find("gameId");
    if (mode == body.end() || !mode->is_string()) return ApiReply::Error(400, "mode must be a string");
    if (score == body.end() || !score->is_number_integer()) return ApiReply::Error(400, "score must be an integer");
    if (gameId == body.end() || !gameId->is_string() || !IsGameId(gameId->get<std::string>()))
        return ApiReply::Error(400, "gameId must be 1 to 64 letters, digits, '-' or '_'");

    const std::string modeId = mode->get<std::string>();
    if (modeId == ModeRules::TOTAL_ID)
        return ApiReply::Error(422, "the total is summed by the server from reported games; report games instead");
    const auto cap = _rules.CapOf(modeId);
    if (!cap) return ApiReply::Error(422, "unknown mode '" + modeId + "'");
    // A negative value reads as unsigned in nlohmann when it came as a huge
    // number; compare as signed 64-bit only after the sign is known.
    if (score->is_number_unsigned() ? score->get<uint64_t>() > static_cast<uint64_t>(*cap)
                                    : score->get<int64_t>() > *cap)
        return ApiReply::Error(422, "score above the cap of mode '" + modeId + "' (" + std::to_string(*cap) + ")");
    if (!score->is_number_unsigned() && score->get<int64_t>() < 0) return ApiReply::Error(422, "score is negative");

    const ReportOutcome outcome = _store.Report(playerId, modeId, score->get<int64_t>(), gameId->get<std::string>());
    return {200,
            {{"mode", modeId},
             {"duplicate", outcome.duplicate},
             {"improved", outcome.improved},
             {"best", outcome.best},
             {"total", outcome.total}}};
}

}  // namespace Scores
