/*
 * Checks that a log of placements and revive answers survives being written as text and read back,
 * and that damaged text is refused with std::invalid_argument.
 */
#include "game/flow/MoveLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Blocks;

TEST(MoveLog, ComesBackWhole) {
    MoveLog log;
    log.Place(0, 0, 0, 0);
    log.Place(2, 9, 9, 1500);
    log.Revive(true, 1500);
    // A declined revive is kept in the log but not counted by RevivesTaken. The time lies above
    // 2147483647, so a signed 32-bit step on the way would break it.
    log.Revive(false, 4000000000u);
    log.Place(1, 15, 3, 4000000001u);
    EXPECT_EQ(MoveLog::Decode(log.Encode()), log);
    EXPECT_EQ(log.RevivesTaken(), 1);
    EXPECT_EQ(log.Placements(), 3);
    EXPECT_TRUE(MoveLog::Decode("").Empty());
}

TEST(MoveLog, ALongGameFitsInAFewKilobytes) {
    MoveLog log;
    for (int i = 0; i < 300; ++i) log.Place(i % 3, i % 10, (i / 10) % 10, static_cast<uint32_t>(i) * 2300u);
    const std::string text = log.Encode();
    // 2000 characters over 300 placements leave less than 7 for each, with times growing up to 299
    // * 2300 = 687700.
    EXPECT_LT(text.size(), 2000u);
    EXPECT_EQ(MoveLog::Decode(text), log);
}

TEST(MoveLog, HostileTextIsRefusedWithItsReason) {
    MoveLog one;
    one.Place(1, 2, 3, 400);
    const std::string good = one.Encode();  // version, slot, cell, time
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {good + "AA", "truncated"},
        {good.substr(0, 3) + "*", "stray character"},
        {"Ag", "unknown version"},            // version byte 2
        {"AQ", ""},                           // version 1 and no moves
        {"AQA", "ends inside move 1"},        // a placement with no cell
        {good + "A", "ends inside move 2"},   // a trailing zero byte starts a placement
        {"AR4", "unknown kind"},              // tag 0x1e
        {"AQT_____fw", "time out of range"},  // a decline 2^35 ms in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty reason marks text that must decode without an error.
        if (c.reason.empty()) {
            EXPECT_NO_THROW(MoveLog::Decode(c.text));
            continue;
        }
        try {
            MoveLog::Decode(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // The reason has to appear somewhere in the message, so more detail may stand around
            // it.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}
