/*
 * Turns the body of a score service answer into typed results. Each parser starts with
 * ParseObject, which accepts only a JSON object, then checks the fields it needs and gives nullopt
 * when one is missing or malformed. The parsers share no state and can be called in any order.
 */
#include "services/leaderboard/ScoresResponse.h"

#include "game/flow/BrixoGame.h"

#include <nlohmann/json.hpp>

#include "data/json/JsonLimits.h"

namespace Fundamental {

namespace {

// The text check runs before the parser sees the body, and an exception from either becomes
// nullopt.
std::optional<nlohmann::json> ParseObject(std::string_view body) {
    try {
        Json::JsonLimits::CheckText(body);
        nlohmann::json doc = nlohmann::json::parse(body);
        if (!doc.is_object()) return std::nullopt;
        return doc;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The callers convert these fields to strings outside any try block, so the type has to be settled
// here.
bool IsId(const nlohmann::json& doc, const char* key) {
    const auto it = doc.find(key);
    return it != doc.end() && it->is_string() && !it->get_ref<const std::string&>().empty();
}

}  // namespace

// The dot belongs to the compared prefix: player "p1" matches token "p1.abc" but not "p12.abc".
std::optional<ScoresResponse::Account> ScoresResponse::ParseAccount(std::string_view body) {
    const auto doc = ParseObject(body);
    if (!doc || !IsId(*doc, "playerId") || !IsId(*doc, "token")) return std::nullopt;
    Account account{(*doc)["playerId"], (*doc)["token"]};
    // The token names its player; one that names another is not ours.
    if (account.token.rfind(account.playerId + ".", 0) != 0) return std::nullopt;
    return account;
}

// The seed travels as hex text; its type is checked here, its digits by ParseHex.
std::optional<ScoresResponse::Game> ScoresResponse::ParseGame(std::string_view body) {
    const auto doc = ParseObject(body);
    if (!doc || !IsId(*doc, "gameId") || !doc->contains("seed") || !(*doc)["seed"].is_string()) return std::nullopt;
    const auto seed = Blocks::BrixoGame::RawData::ParseHex((*doc)["seed"].get<std::string>());
    if (!seed) return std::nullopt;
    return Game{(*doc)["gameId"], *seed};
}

// Rows are required. A missing size stays 0, but one that is not an integer refuses the board, as
// does a single malformed row.
std::optional<ScoresResponse::Board> ScoresResponse::ParseBoard(std::string_view body) {
    const auto doc = ParseObject(body);
    if (!doc) return std::nullopt;
    try {
        Board board;
        const auto rows = doc->find("rows");
        if (rows == doc->end()) return std::nullopt;
        board.ranks = RankingModel::Create(*rows);
        if (const auto size = doc->find("size"); size != doc->end()) {
            if (!size->is_number_integer()) return std::nullopt;
            board.size = size->get<int64_t>();
        }
        // From would turn null into an empty model, which would look like a row for the player.
        if (const auto me = doc->find("me"); me != doc->end() && !me->is_null()) board.me = RankingModel::From(*me);
        return board;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> ScoresResponse::ParseError(std::string_view body) {
    const auto doc = ParseObject(body);
    if (!doc) return std::nullopt;
    const auto it = doc->find("error");
    if (it == doc->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace Fundamental
