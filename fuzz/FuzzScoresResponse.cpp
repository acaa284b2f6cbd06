// An HTTP response body of the score server, as the game reads it.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "services/leaderboard/ScoresResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    (void)Fundamental::ScoresResponse::ParseAccount(body);
    if (const auto board = Fundamental::ScoresResponse::ParseBoard(body))
        if (board->size < 0) BrixoFuzz::Broken("a board of negative size was trusted");
    (void)Fundamental::ScoresResponse::ParseError(body);
    return 0;
}
