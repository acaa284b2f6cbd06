/*
 * Feeds JSON requests to RunDeal through string streams and checks the status, the answer and the
 * error text. A request names a mode, a square board of cell values and three orders of piece
 * names, one order for each piece dealt. A good one gives status 0 and a JSON answer; a bad one
 * gives status 2, no answer and a single line of error.
 */
#include "DealCommand.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "ModeCatalog.h"

using namespace Blocks;
using namespace Blocks::Sim;

namespace {

struct DealRun {
    int status;
    std::string out, err;
};

// The modes come from the shipped master document on each call, so the board sizes and piece names
// used in these tests must agree with that data.
DealRun Deal(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunDeal(in, out, err, ModeCatalog::Load(ModeCatalog::ShippedMaster()).Modes());
    return {status, out.str(), err.str()};
}

// Builds an empty board and repeats one order three times. Nothing is checked here, so a test can
// ask for a wrong size or spoil one part afterwards.
nlohmann::json Request(const std::string& mode, int side, const std::vector<std::string>& order) {
    nlohmann::json req;
    req["mode"] = mode;
    req["board"] = std::vector<std::vector<int>>(side, std::vector<int>(side, 0));
    req["orders"] = nlohmann::json::array({nlohmann::json(order), nlohmann::json(order), nlohmann::json(order)});
    return req;
}

}  // namespace

TEST(DealCommand, EmptyBoardGetsTheFirstPieceOfEachOrder) {
    auto req = Request("classic", 10, {"b3", "b4_1"});
    // A different second order shows that each piece is taken from its own list: b3, then b9_3,
    // then b3.
    req["orders"][1] = nlohmann::json::array({"b9_3", "b3"});
    const DealRun run = Deal(req.dump());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto answer = nlohmann::json::parse(run.out);
    EXPECT_EQ(answer["pieces"], nlohmann::json::array({"b3", "b9_3", "b3"}));
    EXPECT_EQ(answer["fallback"], false);
}

TEST(DealCommand, OrdersUpToTheBoundAreAnswered) {
    // 64 names is the longest order accepted; the bad inputs below include one of 65.
    const DealRun run = Deal(Request("classic", 10, std::vector<std::string>(64, "b3")).dump());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["pieces"], nlohmann::json::array({"b3", "b3", "b3"}));
}

TEST(DealCommand, CheckerboardFallsBack) {
    auto req = Request("classic", 10, {"b4_1", "b3"});
    // In this pattern no two empty cells share a side.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) req["board"][y][x] = (x + y) % 2;
    const DealRun run = Deal(req.dump());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["fallback"], true);
}

TEST(DealCommand, BadInputIsOneLineAndStatusTwo) {
    auto wrongRow = Request("classic", 10, {"b3"});
    wrongRow["board"][4] = nlohmann::json::array({0, 0, 0});
    auto nineForTen = Request("classic", 9, {"b3"});
    auto unknownPiece = Request("sudoku", 9, {"b3", "b42"});
    auto badValue = Request("classic", 10, {"b3"});
    badValue["board"][0][0] = 12;
    auto twoOrders = Request("classic", 10, {"b3"});
    twoOrders["orders"].erase(2);
    auto wrapped = Request("classic", 10, {"b3"});
    wrapped["board"][0][0] = 4294967297ull;  // reads as 1 when narrowed
    auto belowEmpty = Request("classic", 10, {"b3"});
    // This is -(2^32 + 1), which would become -1 if narrowed to 32 bits.
    belowEmpty["board"][0][0] = -4294967297ll;
    auto longOrder = Request("classic", 10, std::vector<std::string>(65, "b3"));
    // 100,000 nested arrays could exhaust the stack of a recursive reader; the request must be
    // refused like any other.
    const std::string deepBoard = R"({"mode":"classic","board":)" + std::string(100000, '[') +
                                  std::string(100000, ']') + R"(,"orders":[["b3"],["b3"],["b3"]]})";
    const std::string cases[] = {
        "not json",
        "[1, 2]",
        Request("nope", 10, {"b3"}).dump(),
        wrongRow.dump(),
        nineForTen.dump(),
        unknownPiece.dump(),
        badValue.dump(),
        twoOrders.dump(),
        wrapped.dump(),
        belowEmpty.dump(),
        longOrder.dump(),
        deepBoard,
        std::string(20u * 1024 * 1024, ' ') + "{}",
    };
    for (const std::string& input : cases) {
        // Only the start of the input is traced, because some cases run to many kilobytes or
        // megabytes.
        SCOPED_TRACE(input.substr(0, 60));
        const DealRun run = Deal(input);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.empty());
        ASSERT_FALSE(run.err.empty());
        // The first line break must also be the last character, which proves one complete line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
    }
}
