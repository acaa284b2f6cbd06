#include "services/leaderboard/ScoresResponse.h"

#include "game/flow/BrixoGame.h"

#include <nlohmann/json.hpp>

#include "data/json/JsonLimits.h"
#include "data/names/PlayerName.h"

namespace Fundamental {

namespace {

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

bool IsId(const nlohmann::json& doc, const char* key) {
    const auto it = doc.find(key);
    return it != doc.end() && it->is_string() && !it->get_ref<const std::string&>().empty();
}

}  // namespace

namespace {

bool IsHex(std::string_view text, std::size_t digits) {
    if (text.size() != digits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

constexpr std::size_t ID_DIGITS = 16;
constexpr std::size_t SECRET_DIGITS = 64;

}  // namespace

bool ScoresResponse::IsPlayerId(std::string_view text) { return IsHex(text, ID_DIGITS); }

bool ScoresResponse::IsToken(std::string_view token) {
    return token.size() == ID_DIGITS + 1 + SECRET_DIGITS && token[ID_DIGITS] == '.' &&
           IsHex(token.substr(0, ID_DIGITS), ID_DIGITS) && IsHex(token.substr(ID_DIGITS + 1), SECRET_DIGITS);
}

bool ScoresResponse::HasControl(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

std::optional<ScoresResponse::Account> ScoresResponse::ParseAccount(std::string_view body) {
    const auto doc = ParseObject(body);
    if (!doc || !IsId(*doc, "playerId") || !IsId(*doc, "token")) return std::nullopt;
    Account account{(*doc)["playerId"], (*doc)["token"]};
    // The token names its player; one that names another is not ours.
    if (!IsPlayerId(account.playerId) || !IsToken(account.token) || account.token.rfind(account.playerId + ".", 0) != 0)
        return std::nullopt;
    return account;
}

std::optional<ScoresResponse::Game> ScoresResponse::ParseGame(std::string_view body) {
    const auto doc = ParseObject(body);
    if (!doc || !IsId(*doc, "gameId") || !doc->contains("seed") || !(*doc)["seed"].is_string()) return std::nullopt;
    if (HasControl((*doc)["gameId"].get_ref<const std::string&>())) return std::nullopt;
    const auto seed = Blocks::BrixoGame::RawData::ParseHex((*doc)["seed"].get<std::string>());
    if (!seed) return std::nullopt;
    return Game{(*doc)["gameId"], *seed};
}

std::optional<ScoresResponse::WatchedGame> ScoresResponse::ParseWatchedGame(std::string_view body) {
    const auto doc = ParseObject(body);
    if (!doc) return std::nullopt;
    const auto text = [&doc](const char* key) -> const std::string* {
        const auto it = doc->find(key);
        return it != doc->end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
    };
    const std::string* id = text("gameId");
    const std::string* mode = text("mode");
    const std::string* seed = text("seed");
    const std::string* moves = text("moves");
    if (!id || !mode || !seed || !moves || !RankingModel::IsGameId(*id) || !RankingModel::IsGameId(*mode))
        return std::nullopt;
    const auto dealt = Blocks::BrixoGame::RawData::ParseHex(*seed);
    if (!dealt) return std::nullopt;
    WatchedGame game{*id, *mode, *dealt, *moves, 0, "", ""};
    if (const auto score = doc->find("score"); score != doc->end() && score->is_number_integer())
        game.score = score->get<int64_t>();
    if (const std::string* player = text("playerId"); player && IsPlayerId(*player)) game.playerId = *player;
    // Cut where it enters, as a row's name is.
    if (const std::string* name = text("name"); name && !HasControl(*name))
        game.name = Authen::PlayerName::Truncate(*name);
    return game;
}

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
