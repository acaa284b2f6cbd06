/*
 * Turns the text of the score service's answers into typed structs, or into none when a required
 * part is missing or malformed. The Parse functions start with ParseObject, which yields a JSON
 * object or nothing, and then check the form of the fields they need. Helpers such as
 * RankingModel::Create and OptionalCount report bad data by throwing, and the parsers that use
 * them catch it and answer none. No state is kept between calls, so the functions can be used in
 * any order.
 */
#include "services/leaderboard/ScoresResponse.h"

#include "game/flow/BrixoGame.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/json/JsonLimits.h"
#include "data/names/PlayerName.h"

namespace Fundamental {

namespace {

std::optional<nlohmann::json> ParseObject(std::string_view body) {
    try {
        // The limits are checked before parsing and inside the try, so a throw from either step
        // becomes none.
        Json::JsonLimits::CheckText(body);
        nlohmann::json doc = nlohmann::json::parse(body);
        // Callers look fields up by key, which needs an object; a bare list or number stops here.
        if (!doc.is_object()) return std::nullopt;
        return doc;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// ParseAccount and ParseGame rely on this before using operator[]: on a const document that
// operator requires the key to exist.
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

// A token is 16 + 1 + 64 = 81 characters. The size is tested first, which keeps token[16] and both
// substr calls in range.
bool ScoresResponse::IsToken(std::string_view token) {
    return token.size() == ID_DIGITS + 1 + SECRET_DIGITS && token[ID_DIGITS] == '.' &&
           IsHex(token.substr(0, ID_DIGITS), ID_DIGITS) && IsHex(token.substr(ID_DIGITS + 1), SECRET_DIGITS);
}

bool ScoresResponse::HasControl(std::string_view text) {
    // The bytes are read as unsigned: where char is signed, UTF-8 bytes from 0x80 up would be
    // negative and count as below 0x20.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// The prefix comparison includes the dot and is case-sensitive, although IsHex takes both cases:
// an id starting "ab" with a token starting "AB" gives none.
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
    // Returns a pointer into doc, not a copy, so it is valid only while doc lives. A missing key
    // and a value that is not text both come back as null.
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
    // From here on the fields are optional: a bad score, player id or name leaves its default of 0
    // or empty text and does not reject the game.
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
    // Create and From throw on a malformed row, so a single bad row, or a bad "me", rejects the
    // whole board.
    try {
        Board board;
        const auto rows = doc->find("rows");
        if (rows == doc->end()) return std::nullopt;
        board.ranks = RankingModel::Create(*rows);
        // An absent size leaves 0, but one that is present must be an integer; even null is
        // refused here, while a null "me" counts as absent.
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

bool ScoresResponse::IsDate(std::string_view text) {
    // The length test comes first, so the fixed indices below are in range. Only the form is
    // checked, not the calendar: "2024-99-99" passes.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

namespace {

constexpr std::size_t MAX_MODE_ID = 40;

bool IsModeId(std::string_view text) {
    if (text.empty() || text.size() > MAX_MODE_ID) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

// A count the service sends; absent or null is none, any other type a bad answer.
std::optional<int64_t> OptionalCount(const nlohmann::json& doc, const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return std::nullopt;
    if (!it->is_number_integer()) throw std::invalid_argument(key);
    return it->get<int64_t>();
}

// Counts for the screen: never negative, never past an int32.
int32_t Clamped(std::optional<int64_t> value) {
    // None and -5 both become 0, and 3000000000 becomes 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(value.value_or(0), 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::optional<ScoresResponse::Daily> ScoresResponse::ParseDaily(std::string_view body) {
    const auto doc = ParseObject(body);
    if (!doc) return std::nullopt;
    // at() throws for a missing key and get() for a wrong type, so the catch below covers the
    // required fields without a test for each.
    try {
        Daily daily;
        daily.date = doc->at("date").get<std::string>();
        daily.mode = doc->at("mode").get<std::string>();
        daily.gameId = doc->at("gameId").get<std::string>();
        const auto seed = Blocks::BrixoGame::RawData::ParseHex(doc->at("seed").get<std::string>());
        const std::string state = doc->at("state").get<std::string>();
        // The seed is tested here because it is dereferenced just after; a state other than the
        // two known words rejects the whole answer.
        if (!seed || !IsDate(daily.date) || !IsModeId(daily.mode) || daily.gameId.empty() || HasControl(daily.gameId) ||
            (state != "open" && state != "played"))
            return std::nullopt;
        daily.seed = *seed;
        daily.played = state == "played";
        // An absent score stays none, so it can be told apart from a score of 0; a negative one
        // becomes 0.
        if (const auto score = OptionalCount(*doc, "score")) daily.score = Clamped(score);
        // Ranks start at 1, so 0 or less is kept as no rank and does not fail the answer.
        if (const auto rank = OptionalCount(*doc, "rank"); rank && *rank > 0) daily.rank = rank;
        daily.size = std::max<int64_t>(0, OptionalCount(*doc, "size").value_or(0));
        daily.streak = Clamped(OptionalCount(*doc, "streak"));
        daily.nextDailyInMs = std::max<int64_t>(0, OptionalCount(*doc, "nextDailyInMs").value_or(0));
        return daily;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<ScoresResponse::DailyResult> ScoresResponse::ParseDailyResult(std::string_view body) {
    const auto doc = ParseObject(body);
    if (!doc) return std::nullopt;
    const auto part = doc->find("daily");
    // An answer without a daily part gives none, the same result as a malformed one.
    if (part == doc->end() || !part->is_object()) return std::nullopt;
    try {
        DailyResult result;
        result.date = part->at("date").get<std::string>();
        if (!IsDate(result.date)) return std::nullopt;
        // Only the date is required: a missing rank stays none, and a missing size or streak
        // becomes 0.
        if (const auto rank = OptionalCount(*part, "rank"); rank && *rank > 0) result.rank = rank;
        result.size = std::max<int64_t>(0, OptionalCount(*part, "size").value_or(0));
        result.streak = Clamped(OptionalCount(*part, "streak"));
        return result;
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
