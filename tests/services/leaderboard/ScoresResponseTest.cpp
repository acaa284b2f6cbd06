/*
 * Feeds response bodies to the ScoresResponse parsers and checks what they accept. Text they
 * cannot use gives an empty result and no exception, and one bad row refuses the whole board.
 * RankingModel::Create() is stricter on its own and throws when it is given an empty object.
 */
#include <gtest/gtest.h>

#include "services/leaderboard/ScoresResponse.h"

using Fundamental::RankingModel;
using Fundamental::ScoresResponse;

namespace {

TEST(ScoresResponseTest, BoardsAreReadRowByRowAndAnythingUntrustedIsRefused) {
    // A missing "size" does not make a board unreadable, but missing "rows" do. A null row still
    // counts as an entry, which keeps the positions of the others. The deeply nested body must be
    // refused without using up the stack.
    const struct {
        const char* what;
        std::string body;
        bool readable;
        size_t rows;
    } cases[] = {
        {"a page", R"({"size":30,"rows":[{"i":"a","n":"Ann","s":900,"r":1},{"i":"b","n":"","s":800,"r":2}]})", true, 2},
        {"an empty board", R"({"size":0,"rows":[]})", true, 0},
        {"an empty row is an empty entry", R"({"rows":[null]})", true, 1},
        {"a row that is not a map", R"({"rows":[5]})", false, 0},
        {"a score that is text", R"({"rows":[{"s":"900"}]})", false, 0},
        {"no rows", R"({"size":3})", false, 0},
        {"not an object", R"([1])", false, 0},
        {"not JSON", "<html>502 Bad Gateway</html>", false, 0},
        {"cut short", R"({"rows":[{"i":"a")", false, 0},
        {"nested past any answer", std::string(100'000, '[') + std::string(100'000, ']'), false, 0},
        {"empty", "", false, 0},
    };
    for (const auto& c : cases) {
        const auto board = ScoresResponse::ParseBoard(c.body);
        EXPECT_EQ(board.has_value(), c.readable) << c.what;
        // The row count of a refused body is never compared; its 0 only fills the column.
        if (board) {
            EXPECT_EQ(board->ranks.size(), c.rows) << c.what;
        }
    }
}

TEST(ScoresResponseTest, RowsCarryTheirFieldsAndStayWithinThe32BitRange) {
    const auto board = ScoresResponse::ParseBoard(
        R"({"size":2,"rows":[{"i":"a","n":"Ann","s":9000000000,"r":1},{"i":"b","s":-3,"r":-1}],)"
        R"("me":{"i":"b","n":"Bo","s":5,"r":2}})");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->size, 2);
    EXPECT_EQ(board->ranks[0].userId, "a");
    EXPECT_EQ(board->ranks[0].userName, "Ann");
    // 9000000000 does not fit in 32 bits and is held at the largest value, not wrapped round.
    EXPECT_EQ(board->ranks[0].score, 2147483647);
    // The second row has no "n" at all, and a missing name is read as an empty one.
    EXPECT_EQ(board->ranks[1].userName, "");
    EXPECT_EQ(board->ranks[1].rank, -1);
    ASSERT_TRUE(board->me);
    EXPECT_EQ(board->me->userName, "Bo");
    EXPECT_EQ(board->me->rank, 2);
    // A null "me" only means there is no own row; the board itself must still be readable, as it
    // is dereferenced here.
    EXPECT_FALSE(ScoresResponse::ParseBoard(R"({"rows":[],"me":null})")->me);
    EXPECT_THROW(RankingModel::Create(nlohmann::json::object()), std::invalid_argument);
}

TEST(ScoresResponseTest, AnAccountNeedsAnIdAndATokenThatNamesIt) {
    // The token must be the player's id, a dot and more text. The refused ones name another id,
    // have an empty id, lack the token, or give the id as a number, which is not turned into text.
    EXPECT_TRUE(ScoresResponse::ParseAccount(R"({"playerId":"ab12","token":"ab12.ffff"})"));
    EXPECT_FALSE(ScoresResponse::ParseAccount(R"({"playerId":"ab12","token":"cd34.ffff"})"));
    EXPECT_FALSE(ScoresResponse::ParseAccount(R"({"playerId":"","token":".ffff"})"));
    EXPECT_FALSE(ScoresResponse::ParseAccount(R"({"playerId":"ab12"})"));
    EXPECT_FALSE(ScoresResponse::ParseAccount(R"({"playerId":7,"token":"7.f"})"));
    EXPECT_EQ(ScoresResponse::ParseError(R"({"error":"unknown mode 'chess'"})"), "unknown mode 'chess'");
    EXPECT_FALSE(ScoresResponse::ParseError("Bad Gateway"));
}

}  // namespace
