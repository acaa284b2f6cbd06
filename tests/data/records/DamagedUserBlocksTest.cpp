// What a damaged or odd Blocks_UserBlocks text leaves in play: every best,
// the total and the settings that can still be read, never a best that
// drops, and the text kept aside with one error line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFixture.h"
#include "data/Data.h"
#include "data/records/UserBlocks.h"

using Fundamental::Data;
using namespace Blocks;

namespace {

// Load writes the text under this key, and a damaged text is also expected, unchanged, under this
// key plus Data::UNREADABLE_SUFFIX.
constexpr const char* KEY = "Blocks_UserBlocks";

// Builds an empty 10 by 10 board, three unplayed one-cell pieces and a score of 12. The ternary
// leaves out the comma before row 0, so the rows join into a valid array. gameId comes last in the
// object, which the cut test relies on to tell a whole game from a partial one.
std::string SavedGame() {
    std::string rows;
    for (int y = 0; y < 10; ++y) rows += std::string(y ? "," : "") + "[0,0,0,0,0,0,0,0,0,0]";
    const std::string piece = R"({"encodeValues":[[1]],"shape":"FULL","removed":false})";
    return R"({"modeId":"classic","board":{"encodeValues":[)" + rows + R"(],"shape":"FULL"},"nextGeometrics":[)" +
           piece + "," + piece + "," + piece + R"(],"remainSpawn":0,"placeBooms":[],"score":12,"gameId":"g1"})";
}

// A record as the game writes it: three bests, the total, two settings.
const std::string STORED = R"({"themeSelected":2,"notificationEnable":false,"Records":[)"
                           R"({"modeId":"classic","hightScore":63,"finishTutorial":true},)"
                           R"({"modeId":"border","hightScore":80,"finishTutorial":false},)"
                           R"({"modeId":"bomb","hightScore":4075,"finishTutorial":false}],)"
                           R"("totalScore":123456,"backupGame":)" +
                           SavedGame() + "}";

struct Best {
    const char* mode;
    int32_t score;
};
// These numbers repeat what STORED holds and have to change together with it. The cut test also
// builds its search text from them, for example {"modeId":"classic","hightScore":63.
constexpr Best BESTS[] = {{"classic", 63}, {"border", 80}, {"bomb", 4075}};
constexpr int32_t TOTAL = 123456;

// Changes the first match only. A `from` that is not in the text fails the test at once; without
// that check, a case that no longer matches STORED would run on the undamaged text. The text then
// comes back unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class DamagedUserBlocksTest : public BrixoTest::DataFixture {
protected:
    // Loads `text` as the stored record; whether it was kept aside.
    bool Load(const std::string& text) {
        // Storage, log and loaded records are emptied before the text goes in. A copy kept aside
        // by an earlier case, or an old error line, could otherwise satisfy the checks below.
        storage->DeleteAll();
        log->errors.clear();
        Data::Reset();
        storage->SetString(KEY, text);
        const auto report = Data::LoadUser();
        const bool aside = !report.unreadable.empty();
        if (aside) {
            // The copy has to equal the whole input byte for byte, not just the part that could be
            // read.
            EXPECT_EQ(storage->GetString(std::string(KEY) + Data::UNREADABLE_SUFFIX, ""), text);
            EXPECT_EQ(log->errors.size(), 1u) << "one line per damaged record";
        } else {
            // The streamed message is evaluated only when the expectation fails, and then there is
            // at least one error, so front() has an element to return.
            EXPECT_TRUE(log->errors.empty()) << log->errors.front();
        }
        return aside;
    }
    static std::shared_ptr<UserBlocks> User() { return Data::Get<UserBlocks>(); }
};

TEST_F(DamagedUserBlocksTest, EachKindOfDamageKeepsEveryBestTheTotalAndTheSettings) {
    // The literals with \xe9 and \x01 are split in two because a hex escape takes in as many hex
    // digits as follow it: "\x01der" would swallow the d and the e.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"a NaN token", Replace(STORED, R"("themeSelected":2,)", R"("themeSelected":2,"soundEnable":NaN,)")},
        {"an Infinity token", Replace(STORED, R"("remainSpawn":0)", R"("remainSpawn":Infinity)")},
        {"a -Infinity token", Replace(STORED, R"("finishTutorial":false}],)", R"("finishTutorial":-Infinity}],)")},
        {"a Latin-1 byte", Replace(STORED, R"("gameId":"g1")",
                                   "\"gameId\":\"caf\xe9"
                                   "\"")},
        {"a Latin-1 byte outside a string", Replace(STORED, R"("totalScore")", "\xa0\"totalScore\"")},
        {"trailing bytes", STORED + "\n}\x00garbage{\"totalScore\":1}"},
        {"a raw control character in a string", Replace(STORED, R"("modeId":"border")",
                                                        "\"modeId\":\"bor\x01"
                                                        "der\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Load(c.text));
        for (const auto& best : BESTS) {
            // Looks the entry up by the first three letters of the mode, since one case puts a
            // control character into "border" after "bor", and the stored name need not come back
            // exactly. Three letters are enough to tell "cla", "bor" and "bom" apart. Calling
            // rfind with position 0 matches at the start of the name only.
            const auto* entry = [&]() -> const UserBlocks::ModeRecord* {
                for (const auto& record : User()->Records)
                    if (record.modeId.rfind(std::string(best.mode).substr(0, 3), 0) == 0) return &record;
                return nullptr;
            }();
            // Stops the test here, because the next line dereferences the entry.
            ASSERT_NE(entry, nullptr) << best.mode;
            EXPECT_EQ(entry->hightScore, best.score) << best.mode;
        }
        EXPECT_EQ(User()->totalScore, TOTAL);
        EXPECT_EQ(User()->themeSelected, 2);
        EXPECT_FALSE(User()->notificationEnable);
    }
}

// Cut at every byte: what lies whole before the cut comes back as stored,
// nothing comes back higher, and a saved game is whole or gone.
TEST_F(DamagedUserBlocksTest, ATextCutAnywhereKeepsEverythingReadBeforeTheCut) {
    // True when the member and at least one more byte lie before the cut. With the cut right after
    // "hightScore":63 nothing shows that the number ended there, as it could be the start of 631,
    // so that cut counts as not whole.
    const auto wholeBefore = [](const std::string& member, std::size_t cut) {
        const auto at = STORED.find(member);
        return at != std::string::npos && at + member.size() < cut;  // the byte after the number is there too
    };
    int bestsKept = 0;
    // Runs from one byte to one short of the full length, so the text is neither empty nor
    // complete and each load has to report damage.
    for (std::size_t cut = 1; cut < STORED.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        EXPECT_TRUE(Load(STORED.substr(0, cut)));
        for (const auto& best : BESTS) {
            // A mode whose entry was not read gives 0 here, the same answer as for a mode that was
            // not played.
            const int32_t read = User()->HightScore(best.mode);
            const std::string member =
                std::string(R"({"modeId":")") + best.mode + R"(","hightScore":)" + std::to_string(best.score);
            if (wholeBefore(member, cut)) {
                EXPECT_EQ(read, best.score) << best.mode;
                ++bestsKept;
            } else {
                EXPECT_EQ(read, 0) << best.mode << ": a number cut short must not pass for a best";
            }
        }
        // A total of 123456 cut to 12345 would look like a valid smaller total, so anything short
        // of the whole number has to read as 0.
        if (wholeBefore(R"("totalScore":123456)", cut)) {
            EXPECT_EQ(User()->totalScore, TOTAL);
        } else {
            EXPECT_EQ(User()->totalScore, 0);
        }
        if (wholeBefore(R"("themeSelected":2)", cut)) {
            EXPECT_EQ(User()->themeSelected, 2);
        }
        // The saved game is the last member of STORED, so most cuts end before or inside it and no
        // game is expected. If one is there, its last member, gameId, must have been read.
        if (User()->backupGame) {
            EXPECT_EQ(User()->backupGame->gameId, "g1") << "a saved game is resumed whole or not at all";
            EXPECT_EQ(User()->backupGame->score, 12);
        }
    }
    // Shows that the branch for whole bests ran at all.
    EXPECT_GT(bestsKept, 0);
}

// The higher value wins for bests and for the total, while a setting keeps its first value. With
// Records appended, classic has 63 and then 70 and reads 70, border reads 9 and the total 5
// stands; themeSelected 3 followed by 1 stays 3.
TEST_F(DamagedUserBlocksTest, AKeyStoredTwiceIsDamageThatKeepsTheHigherBestAndTheFirstSetting) {
    const struct {
        const char* name;
        std::string text;
        // Expected values after loading; 0 stands for a mode or member the text does not mention.
        int32_t classic, border, total, theme;
    } cases[] = {
        {"hightScore twice, the higher first", R"({"Records":[{"modeId":"classic","hightScore":63,"hightScore":10}]})",
         63, 0, 0, 0},
        {"hightScore twice, the higher last", R"({"Records":[{"modeId":"classic","hightScore":10,"hightScore":63}]})",
         63, 0, 0, 0},
        {"Records appended",
         R"({"Records":[{"modeId":"classic","hightScore":63}],"totalScore":5,)"
         R"("Records":[{"modeId":"classic","hightScore":70},{"modeId":"border","hightScore":9}]})",
         70, 9, 5, 0},
        {"one mode listed twice",
         R"({"Records":[{"modeId":"border","hightScore":9},{"modeId":"border","hightScore":30}]})", 0, 30, 0, 0},
        {"the total twice", R"({"totalScore":900,"themeSelected":1,"totalScore":700})", 0, 0, 900, 1},
        {"a setting twice: the first stands", R"({"themeSelected":3,"themeSelected":1})", 0, 0, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Load(c.text)) << "kept aside, with a line";
        EXPECT_EQ(User()->HightScore("classic"), c.classic);
        EXPECT_EQ(User()->HightScore("border"), c.border);
        EXPECT_EQ(User()->totalScore, c.total);
        EXPECT_EQ(User()->themeSelected, c.theme);
        // The right best alone would not show that duplicates were merged, so the entries
        // themselves are counted.
        int classicEntries = 0;
        for (const auto& record : User()->Records) classicEntries += record.modeId == "classic";
        EXPECT_LE(classicEntries, 1);
    }
}

// Negative numbers become 0 and numbers past the int32 range become 2147483647, both with the text
// kept aside. Digits in a string that fit, such as "40", are read as the number and do not count
// as damage.
TEST_F(DamagedUserBlocksTest, ImpossibleScoresAreRefusedOrKeptInRange) {
    const struct {
        const char* name;
        std::string text;
        // A `saved` of -1 marks a case without a saved game, for which the score check is skipped.
        int32_t classic, total, saved;
        bool aside;
    } cases[] = {
        {"a negative best", R"({"Records":[{"modeId":"classic","hightScore":-5}],"totalScore":7})", 0, 7, -1, true},
        {"a negative total", R"({"Records":[{"modeId":"classic","hightScore":5}],"totalScore":-7})", 5, 0, -1, true},
        {"a negative saved score", Replace(STORED, R"("score":12)", R"("score":-40)"), 63, TOTAL, 0, true},
        {"a best past the int32 range", R"({"Records":[{"modeId":"classic","hightScore":3000000000}]})", 2147483647, 0,
         -1, true},
        {"a best of 1e20", R"({"Records":[{"modeId":"classic","hightScore":1e20}],"totalScore":99999999999})",
         2147483647, 2147483647, -1, true},
        {"a best stored as digits", R"({"Records":[{"modeId":"classic","hightScore":"40"}],"totalScore":"41"})", 40, 41,
         -1, false},
        {"digits past the int32 range", R"({"Records":[{"modeId":"classic","hightScore":"99999999999999999999999"}]})",
         2147483647, 0, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.text), c.aside);
        EXPECT_EQ(User()->HightScore("classic"), c.classic);
        EXPECT_EQ(User()->totalScore, c.total);
        if (c.saved >= 0) {
            ASSERT_TRUE(User()->backupGame.has_value());
            EXPECT_EQ(User()->backupGame->score, c.saved);
        }
    }
}

// The save-time guard reads what it can of a damaged stored text too.
TEST_F(DamagedUserBlocksTest, ASaveOverADamagedTextKeepsTheBestsItHolds) {
    // The three damages are a bad token near the start, a text that ends inside the name
    // backupGame, and extra bytes after a complete record.
    for (const std::string& damaged : {Replace(STORED, R"("themeSelected":2)", R"("themeSelected":NaN)"),
                                       STORED.substr(0, STORED.find("\"backupGame\"") + 5), STORED + "xyz"}) {
        storage->DeleteAll();
        Data::Reset();
        auto user = User();
        // One best lies below the stored 63 and one above the stored 4075, so the save has to
        // choose per mode and cannot take either side whole.
        user->SetHightScore("classic", 10);
        user->SetHightScore("bomb", 5000);
        // The damaged text goes in after the record is in memory, so Data::Save is the first to
        // meet it.
        storage->SetString(KEY, damaged);
        ASSERT_TRUE(Data::Save(*user));
        const auto stored = Fundamental::JsonExtension::To<UserBlocks>(storage->GetString(KEY, ""));
        // HightScore can add an entry for an unknown mode, so it is asked of a copy that may
        // change.
        auto read = stored;
        EXPECT_EQ(read.HightScore("classic"), 63);
        EXPECT_EQ(read.HightScore("border"), 80);
        EXPECT_EQ(read.HightScore("bomb"), 5000) << "ours was higher";
    }
}

}  // namespace
