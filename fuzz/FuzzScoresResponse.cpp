// An HTTP response body of the score server, as the game reads it.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "services/leaderboard/ScoresResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    using Fundamental::ScoresResponse;
    // What an account answer leaves behind goes into a request header.
    if (const auto account = ScoresResponse::ParseAccount(body))
        if (!ScoresResponse::IsToken(account->token) || ScoresResponse::HasControl(account->token) ||
            ScoresResponse::HasControl(account->playerId))
            BrixoFuzz::Broken("an account answer that could reach a header as it is was trusted");
    if (const auto game = ScoresResponse::ParseGame(body))
        if (ScoresResponse::HasControl(game->gameId))
            BrixoFuzz::Broken("a game id with control characters was trusted");
    if (const auto board = ScoresResponse::ParseBoard(body))
        if (board->size < 0) BrixoFuzz::Broken("a board of negative size was trusted");
    (void)ScoresResponse::ParseError(body);
    return 0;
}
