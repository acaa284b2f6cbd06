/*
 * Checks a report in stages and reaches the store only when every check has passed. A malformed
 * body gets 400, a well-formed report that cannot be accepted gets 422, and another player's game
 * gets 403. Whether the store holds a ticket for the game id decides between the replay and the
 * unverified board.
 */
#include "server/ReportHandler.h"

#include <stdexcept>

#include "game/flow/BrixoGame.h"
#include "game/flow/MoveLog.h"
#include "game/replay/GameReplay.h"

namespace Scores {

bool ReportHandler::IsGameId(const std::string& text) {
    if (text.empty() || text.size() > MAX_GAME_ID) return false;
    // Plain ASCII ranges keep the answer independent of the locale, and they make the size in
    // bytes equal the number of characters.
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
    // Unsigned values pass this test too, but 12.0 is a float and is refused.
    if (score == body.end() || !score->is_number_integer()) return ApiReply::Error(400, "score must be an integer");
    if (gameId == body.end() || !gameId->is_string() || !IsGameId(gameId->get<std::string>()))
        return ApiReply::Error(400, "gameId must be 1 to 64 letters, digits, '-' or '_'");

    const std::string modeId = mode->get<std::string>();
    // Comes before CapOf so that "total" gets its own explanation instead of being called an
    // unknown mode.
    if (modeId == ModeRules::TOTAL_ID)
        return ApiReply::Error(422, "the total is summed by the server from reported games; report games instead");
    const auto cap = _rules.CapOf(modeId);
    if (!cap) return ApiReply::Error(422, "unknown mode '" + modeId + "'");
    // A negative value reads as unsigned in nlohmann when it came as a huge
    // number; compare as signed 64-bit only after the sign is known.
    if (score->is_number_unsigned() ? score->get<uint64_t>() > static_cast<uint64_t>(*cap)
                                    : score->get<int64_t>() > *cap)
        return ApiReply::Error(422, "score above the cap of mode '" + modeId + "' (" + std::to_string(*cap) + ")");
    // An unsigned score is already known to be at most the cap, so it fits the signed reads below.
    // The value 18446744073709551615 was refused above; read as signed it would have been -1.
    if (!score->is_number_unsigned() && score->get<int64_t>() < 0) return ApiReply::Error(422, "score is negative");

    const std::string id = gameId->get<std::string>();
    BoardKind board = BoardKind::Unverified;
    // A missing ticket is no error: the report goes on as unverified, and any moves in the body
    // are left unread.
    if (const auto ticket = _store.Game(id)) {
        if (ticket->playerId != playerId) return ApiReply::Error(403, "game " + id + " was dealt to another player");
        // A ticket with an empty mode accepts whichever known mode is reported.
        if (!ticket->mode.empty() && ticket->mode != modeId)
            return ApiReply::Error(422, "game " + id + " was dealt for mode '" + ticket->mode + "'");
        const auto moves = body.find("moves");
        if (moves == body.end() || !moves->is_string())
            return ApiReply::Error(422, "a game the server dealt is reported with its moves");
        const Blocks::MasterMode* rules = _rules.Rules(modeId);
        // The seed comes from the stored ticket; the body supplies only the moves and the claimed
        // score.
        const auto seed = Blocks::BrixoGame::RawData::ParseHex(ticket->seed);
        if (!rules || !seed) return ApiReply::Error(422, "mode '" + modeId + "' cannot be replayed here");
        Blocks::MoveLog log;
        try {
            log = Blocks::MoveLog::Decode(moves->get<std::string>());
        } catch (const std::invalid_argument& e) {
            return ApiReply::Error(422, std::string("the moves cannot be read: ") + e.what());
        }
        const Blocks::ReplayReport replay = Blocks::GameReplay::Verify(*rules, *seed, log, score->get<int64_t>());
        if (!replay.legal) {
            ApiReply refused = ApiReply::Error(422, "the game does not replay: " + replay.error);
            // failedMove counts from 0 and the reply from 1, so a failure at 0 is sent as move 1.
            // A negative value means no particular move, and the field is left out.
            if (replay.failedMove >= 0) refused.body["move"] = replay.failedMove + 1;
            return refused;
        }
        board = BoardKind::Verified;
    }

    // A duplicate is still answered with 200; the flag in the body tells the client.
    const ReportOutcome outcome = _store.Report(playerId, modeId, score->get<int64_t>(), id, board);
    return {200,
            {{"mode", modeId},
             {"verified", board == BoardKind::Verified},
             {"duplicate", outcome.duplicate},
             {"improved", outcome.improved},
             {"best", outcome.best},
             {"total", outcome.total}}};
}

}  // namespace Scores
