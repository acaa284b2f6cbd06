/*
 * Feeds LoadUser stored texts that fit their records badly or not at all, then checks what the
 * registry holds, what was logged and what was put aside in storage. Each pass stores a text,
 * resets the registry and loads, since a value left in memory could pass for one that was read.
 * The original text must survive under a key of its own, because the next SaveAll writes over the
 * record's normal key.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DataFixture.h"
#include "data/Data.h"
#include "data/records/AdsRecords.h"
#include "data/records/RateMeRecords.h"
#include "data/records/UserAuthen.h"
#include "data/records/UserBlocks.h"
#include "data/records/UserTutorial.h"

using Fundamental::Data;
using namespace Blocks;

namespace {

// Fetches the record anew on each call, because loading can put another instance in its place.
std::shared_ptr<UserBlocks> User() { return Data::Get<UserBlocks>(); }

// A classic saved game on an empty board with three one-cell pieces.
std::string SavedGame(const std::string& corner) {
    // Builds ten rows of ten cells, all 0 except the first cell of the first row. `corner` goes in
    // there as raw JSON: 12 makes a number out of range, a quoted "x" makes a wrong type, and 3
    // makes a board that loads.
    std::string rows;
    for (int y = 0; y < 10; ++y) {
        rows += y ? ",[" : "[";
        for (int x = 0; x < 10; ++x) rows += (x ? "," : "") + (x == 0 && y == 0 ? corner : std::string("0"));
        rows += "]";
    }
    const std::string piece = R"({"encodeValues":[[1]],"shape":"FULL","removed":false})";
    // The score of 12 is what the case with a good saved game looks for after loading.
    return R"({"modeId":"classic","board":{"encodeValues":[)" + rows + R"(],"shape":"FULL"},"nextGeometrics":[)" +
           piece + "," + piece + "," + piece + R"(],"remainSpawn":0,"placeBooms":[],"score":12})";
}

class UnreadableRecordsTest : public BrixoTest::DataFixture {};

// What a stored text that does not fit its record leaves in play: whatever
// can be read is read, what cannot keeps its default, and the text is kept
// aside before anything could overwrite it.
TEST_F(UnreadableRecordsTest, EachRecordKeepsWhatCanBeReadAndTheStoredTextIsKeptAside) {
    // One stored text and what should come of it. `check` runs after LoadUser and reads the values
    // through the registry.
    struct Case {
        const char* name;
        const char* key;
        std::string stored;
        std::function<void()> check;
        bool unreadable;  // an error line and a `.unreadable` row
    };
    // The cases run from one bad field, through a bad list element or saved game, to text that is
    // no JSON at all. The readable ones make sure that nothing is put aside without need.
    const Case cases[] = {
        {"a readable record", "Fundamental_Ads_UserAds", R"({"sessionCount":4})",
         [] { EXPECT_EQ(Data::Get<Fundamental::Ads::UserAds>()->sessionCount, 4); }, false},
        {"a total stored as text", "Blocks_UserBlocks", R"({"totalScore":"many","themeSelected":2})",
         [] {
             EXPECT_EQ(User()->totalScore, 0);
             EXPECT_EQ(User()->themeSelected, 2) << "the other fields keep their stored values";
             EXPECT_TRUE(User()->notificationEnable);
         },
         true},
        {"one high score stored as text", "Blocks_UserBlocks",
         R"({"Records":[{"modeId":"classic","hightScore":"sixty","finishTutorial":true},)"
         R"({"modeId":"bomb","hightScore":40}],"totalScore":900,"notificationEnable":false})",
         [] {
             ASSERT_EQ(User()->Records.size(), 2u);
             // Only the bad field falls back to its default; finishTutorial in the same element
             // keeps its stored value.
             EXPECT_EQ(User()->Record("classic").hightScore, 0);
             EXPECT_TRUE(User()->Record("classic").finishTutorial);
             EXPECT_EQ(User()->Record("bomb").hightScore, 40);
             EXPECT_EQ(User()->totalScore, 900);
             EXPECT_FALSE(User()->notificationEnable);
         },
         true},
        {"a mode record that is not a record", "Blocks_UserBlocks",
         R"({"Records":[7,null,{"modeId":"border","hightScore":15}],"totalScore":5})",
         [] {
             // Of the three elements, 7 and null are dropped, and the "border" record after them
             // is still read.
             ASSERT_EQ(User()->Records.size(), 1u);
             EXPECT_EQ(User()->Record("border").hightScore, 15);
             EXPECT_EQ(User()->totalScore, 5);
         },
         true},
        {"a saved game with a cell out of range", "Blocks_UserBlocks",
         R"({"Records":[{"modeId":"classic","hightScore":63}],"totalScore":70,"backupGame":)" + SavedGame("12") + "}",
         [] {
             EXPECT_FALSE(User()->backupGame.has_value()) << "only the saved game is dropped";
             EXPECT_EQ(User()->Record("classic").hightScore, 63);
             EXPECT_EQ(User()->totalScore, 70);
         },
         true},
        {"a saved game with a cell of the wrong type", "Blocks_UserBlocks",
         R"({"totalScore":70,"backupGame":)" + SavedGame("\"x\"") + "}",
         [] {
             EXPECT_FALSE(User()->backupGame.has_value());
             EXPECT_EQ(User()->totalScore, 70);
         },
         true},
        {"a good saved game", "Blocks_UserBlocks", R"({"totalScore":70,"backupGame":)" + SavedGame("3") + "}",
         [] {
             ASSERT_TRUE(User()->backupGame.has_value());
             EXPECT_EQ(User()->backupGame->score, 12);
         },
         false},
        {"an object of unknown fields", "Blocks_UserBlocks", R"({"x":1})", [] { EXPECT_TRUE(User()->Records.empty()); },
         true},
        {"an unknown enum name", "Blocks_UserRateMe", R"({"UserAction":"Maybe","LastVersion":"1.2"})",
         [] {
             EXPECT_EQ(Data::Get<UserRateMe>()->UserAction, UserAction::None);
             EXPECT_EQ(Data::Get<UserRateMe>()->LastVersion, "1.2");
         },
         true},
        {"text that is not JSON", "Fundamental_Authen_UserAuthen", "not json",
         [] { EXPECT_EQ(Data::Get<Fundamental::Authen::UserAuthen>()->name, ""); }, true},
        {"a list where a record belongs", "Fundamental_Authen_UserAuthen", R"(["Ann"])",
         [] { EXPECT_EQ(Data::Get<Fundamental::Authen::UserAuthen>()->name, ""); }, true},
        {"a list record with a bad element", "Blocks_UserTutorial",
         R"([{"id":"classic","finished":true},5,{"id":"border","finished":"yes"}])",
         [] {
             // Find does not create, so a non-null answer proves that the element was read. The 5
             // is dropped, while "border" stays with `finished` at its default, which leaves two
             // elements.
             ASSERT_NE(Data::Find<UserTutorial>("classic"), nullptr);
             EXPECT_TRUE(Data::Find<UserTutorial>("classic")->finished);
             ASSERT_NE(Data::Find<UserTutorial>("border"), nullptr);
             EXPECT_FALSE(Data::Find<UserTutorial>("border")->finished);
             EXPECT_EQ(Data::Alls<UserTutorial>()->size(), 2u);
         },
         true},
        {"an empty object", "Blocks_UserBlocks", "{}", [] { EXPECT_TRUE(User()->notificationEnable); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the rows and log lines of the case before; a row still kept aside for the same
        // key would otherwise fail the readable cases.
        storage->DeleteAll();
        log->errors.clear();
        Data::Reset();
        storage->SetString(c.key, c.stored);

        const auto report = Data::LoadUser();

        c.check();
        // The report lists the keys for which storage held a text, here just the one that was set.
        ASSERT_EQ(report.stored, std::vector<std::string>{c.key});
        const std::string aside = std::string(c.key) + Data::UNREADABLE_SUFFIX;
        if (c.unreadable) {
            EXPECT_EQ(report.unreadable, std::vector<std::string>{c.key});
            ASSERT_FALSE(log->errors.empty());
            EXPECT_NE(log->errors.back().find("Load user data " + std::string(c.key)), std::string::npos)
                << log->errors.back();
            // The text is kept aside exactly as it was stored, including the parts that could be
            // read.
            EXPECT_EQ(storage->GetString(aside, ""), c.stored);
        } else {
            EXPECT_TRUE(report.unreadable.empty());
            // The message after << is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(log->errors.empty()) << log->errors.front();
            EXPECT_FALSE(storage->HasKey(aside));
        }
        // The next save replaces the record, never the text kept aside.
        ASSERT_TRUE(Data::SaveAll());
        if (c.unreadable) {
            // Checked again after the save, which has by now written the loaded record back under
            // its normal key.
            EXPECT_EQ(storage->GetString(aside, ""), c.stored);
        }
    }
}

TEST_F(UnreadableRecordsTest, ATextKeptAsideEarlierIsNeverReplacedByAnother) {
    const std::string first = R"({"totalScore":"one"})";
    const std::string second = R"({"totalScore":"two"})";
    // Storage is not cleared between passes. The first text goes to `.unreadable`, the second pass
    // finds the same text already there and adds nothing, and the third text takes
    // `.unreadable.2`.
    for (const auto& text : {first, first, second}) {
        storage->SetString("Blocks_UserBlocks", text);
        Data::Reset();
        Data::LoadUser();
    }
    EXPECT_EQ(storage->GetString("Blocks_UserBlocks.unreadable", ""), first);
    EXPECT_EQ(storage->GetString("Blocks_UserBlocks.unreadable.2", ""), second);
    EXPECT_FALSE(storage->HasKey("Blocks_UserBlocks.unreadable.3")) << "the same text twice is kept once";
}

TEST_F(UnreadableRecordsTest, ErrorLinesQuoteOnlyTheStartOfAHugeStoredText) {
    // Ten million bytes and more, so an error line that quoted the whole text would be far over
    // the limit checked below.
    const std::string huge(10 * 1024 * 1024, 'z');
    const struct {
        const char* name;
        std::string stored;
    } cases[] = {
        {"a huge field of the wrong type", R"({"signIn":")" + huge + R"("})"},
        {"a huge text that is not JSON", "\"" + huge},
        {"huge and of unknown fields", R"({")" + huge + R"(":1})"},
    };
    // The huge part is in turn a field's value, a string without its closing quote, and a field's
    // name, so each kind of error has to cut its quote short.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log->errors.clear();
        storage->DeleteAll();
        Data::Reset();
        storage->SetString("Fundamental_Authen_UserAuthen", c.stored);
        Data::LoadUser();
        ASSERT_EQ(log->errors.size(), 1u);
        EXPECT_LT(log->errors[0].size(), 2000u);
        // The length is that of the whole stored text, not of the huge part: 10485760 letters and
        // 13 characters around them make 10485773 bytes in the first case.
        EXPECT_NE(log->errors[0].find("(" + std::to_string(c.stored.size()) + " bytes)"), std::string::npos)
            << "the line says how long the whole text was";
        // Only the log line is cut; the row kept aside holds the full text.
        EXPECT_EQ(storage->GetString("Fundamental_Authen_UserAuthen.unreadable", ""), c.stored);
    }
}

}  // namespace
