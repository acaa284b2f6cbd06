/*
 * Pins down how data records turn into JSON text and back, through Data for the registered records
 * and through JsonExtension directly for a piece that carries a grid. The tables pair a record key
 * with text; the tests load that text and compare what Data writes back, check what untouched
 * records write, and match decode errors word for word. Values are also read through typed Get
 * calls, because equal text alone cannot show which member a value landed in. One test picks rows
 * of FULL_RECORDS by position, so the order of that table matters.
 */
#include "data/json/JsonExtension.h"

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/Data.h"

using Fundamental::Data;
using Fundamental::JsonExtension;
using Fundamental::Json::DecodeError;
using namespace Blocks;

namespace {

// One row of the round-trip and default tables. The loops unpack it with structured bindings, so
// the order of the two members is part of their contract.
struct TextCase {
    const char* key;
    // Compared character for character, so member order, spacing and number format all count: a
    // fresh minTime has to come out as 0.0, not as 0.
    const char* text;
};

// Every field away from its default, members in declaration order: a text
// that comes back unchanged was read and written field by field.
const TextCase FULL_RECORDS[] = {
    {"UserGDPR", "{}"},
    {"MasterAds",
     R"({"NoneInterstitial":3,"secondaryAds":{"gameId":"g1","enable":true},"Alternate":true,"eventCounts":[1,2,3],)"
     R"("networks":[{"name":"primary","enable":true,"order":2}]})"},
    {"MasterPlacementAds", R"([{"id":"finish_home","enable":true,"interval":30}])"},
    {"UserInit", R"({"isInited":true})"},
    {"MasterUpdateApp",
     R"({"latestVersion":"1.2.0","forceUpdate":true,"forceDisplay":true,"repeatedly":true,"title":"New",)"
     R"("message":"Update \"now\"","url":"https://example.org/brixo"})"},
    {"UserUpdateApp", R"({"displayedVersion":"1.1.0"})"},
    {"Vantel_BGMConfig", R"({"items":[{"id":"t1","name":"Calm","uri":"music/calm.zip","hide":true}]})"},
    {"Vantel_SFXConfig", "{}"},
    {"Games_AssetsConfig", R"({"RemoteUrl":"https://cdn.example.org/"})"},
    {"Fundamental_RequestCache", R"({"submitScores":[{"score":120,"mode":"classic","gameId":"3f2a","moves":"AQEj"}]})"},
    {"Fundamental_UserProcessUpdateApp", R"({"lastVersion":"1.0.0","alreadyUpdateVersion":["0.9.0","1.0.0"]})"},
    {"Fundamental_LocalNotification_MasterLocalNotification",
     R"([{"id":"day1","title":"Come back","content":"Blocks miss you","timeNotification":"1.00:00:00",)"
     R"("timeRepeat":"7.00:00:00"}])"},
    {"Fundamental_Sounds_UserSound", R"({"enableBGM":true,"enableSFX":true,"bgmSelected":"t1"})"},
    {"Fundamental_Authen_UserAuthen",
     R"({"name":"Ana Ñ","signIn":true,"playerId":"7e226efce5106a52","token":"7e226efce5106a52.a2d6",)"
     R"("serviceUrl":"http://127.0.0.1:8420/","otherAccounts":[{"url":"https://b.example/","playerId":"1",)"
     R"("token":"1.f"}],"keptAside":[]})"},
    {"Fundamental_Ads_MasterPrimaryAds", R"({"appId":"app","adunitInterstitial":"int","adunitRewarded":"rew"})"},
    {"Fundamental_Ads_UserAds",
     R"({"firstOpen":1700000000000,"sessionCount":1,"newgameCount":2,"endgameCount":3,"interstitialCount_V2":4,)"
     R"("rewardVideoCount":5})"},
    {"Blocks_MasterBlocks", R"({"rateMeUrl":"market://details"})"},
    {"Blocks_MasterTutorial", R"([{"id":"classic","firstOpenApp":true,"modes":["classic","border"]}])"},
    {"Blocks_UserBlocks",
     R"({"hightScoreClassic":1,"hightScoreQuickThing":2,"hightScoreTimeLimit":3,"themeSelected":4,)"
     R"("soundEnable":true,"notificationEnable":false,"keysHintShown":true,"Records":[{"modeId":"classic","hightScore":900,)"
     R"("finishTutorial":true}],"totalScore":5000,"backupGame":null})"},
    {"Blocks_UserTutorial", R"([{"id":"classic","finished":true}])"},
    {"Blocks_MasterRateMe", R"({"score":500,"UrlAndroid":"market://a","UrlIos":"itms://b","minTime":0.1,"nextDay":3})"},
    {"Blocks_UserRateMe",
     R"({"LastVersion":"1.0","UserEnjoying":"NotSoGreate","UserAction":"NoThanks","LastAppear":1700000000123})"},
    {"Blocks_MasterMode",
     R"([{"id":"limit","Name":"Limit","Shape":"QUAD","Timer":{"enable":true,"reset":"Collect","sec":90},)"
     R"("Bomb":{"enable":true,"timesExplosive":9,"numberSpawn":6},"sudoku":false,"Revive":{"enable":true,"count":2},)"
     R"("Easy":1,"Medium":2,"Hard":3}])"},
    {"Blocks_MasterLeaderBoard", R"([{"id":"classic","leaderBoardId":"CgkI"}])"},
    {"Fundamental_MasterGameServices", R"({"url":"https://scores.example.org/"})"},
};

// What a freshly constructed record writes: names and defaults.
const TextCase DEFAULT_RECORDS[] = {
    {"UserGDPR", "{}"},
    {"MasterAds", R"({"NoneInterstitial":0,"secondaryAds":null,"Alternate":false,"eventCounts":[],"networks":[]})"},
    {"UserInit", R"({"isInited":false})"},
    {"MasterUpdateApp",
     R"({"latestVersion":"","forceUpdate":false,"forceDisplay":false,"repeatedly":false,"title":"","message":"",)"
     R"("url":""})"},
    {"UserUpdateApp", R"({"displayedVersion":""})"},
    {"Vantel_BGMConfig", R"({"items":null})"},
    {"Vantel_SFXConfig", "{}"},
    {"Games_AssetsConfig", R"({"RemoteUrl":""})"},
    {"Fundamental_RequestCache", R"({"submitScores":[]})"},
    {"Fundamental_UserProcessUpdateApp", R"({"lastVersion":"","alreadyUpdateVersion":[]})"},
    {"Fundamental_Sounds_UserSound", R"({"enableBGM":false,"enableSFX":false,"bgmSelected":""})"},
    {"Fundamental_Authen_UserAuthen",
     R"({"name":"","signIn":false,"playerId":"","token":"","serviceUrl":"","otherAccounts":[],"keptAside":[]})"},
    {"Fundamental_Ads_MasterPrimaryAds", R"({"appId":"","adunitInterstitial":"","adunitRewarded":""})"},
    {"Fundamental_Ads_UserAds",
     R"({"firstOpen":0,"sessionCount":0,"newgameCount":0,"endgameCount":0,"interstitialCount_V2":0,)"
     R"("rewardVideoCount":0})"},
    {"Blocks_MasterBlocks", R"({"rateMeUrl":""})"},
    {"Blocks_UserBlocks",
     R"({"hightScoreClassic":0,"hightScoreQuickThing":0,"hightScoreTimeLimit":0,"themeSelected":0,)"
     R"("soundEnable":false,"notificationEnable":true,"keysHintShown":false,"Records":[],"totalScore":0,"backupGame":null})"},
    {"Blocks_MasterRateMe", R"({"score":0,"UrlAndroid":"","UrlIos":"","minTime":0.0,"nextDay":1})"},
    {"Blocks_UserRateMe", R"({"LastVersion":"","UserEnjoying":"None","UserAction":"None","LastAppear":0})"},
    {"Fundamental_MasterGameServices", R"({"url":"http://127.0.0.1:8420/"})"},
};

// A row holds a text that must be refused together with the complete message expected for it.
struct ErrorCase {
    const char* key;
    const char* text;
    // The message starts with the path to the bad value: list positions in brackets, members
    // joined by dots. A bad reset inside the Timer of the first mode gives [0].Timer.reset, while
    // a fault in the outermost value is reported under the word record.
    const char* error;
};

// The integer limits are missed by exactly one: 2147483648 is INT32_MAX + 1, -2147483649 is
// INT32_MIN - 1 and 9223372036854775808 is INT64_MAX + 1; 1e39 lies above the largest float, about
// 3.4e38. Null is an error for a number, an enum name, a whole record or a list element. The name
// None is refused as a Shape, although UserEnjoying writes that very name by default.
const ErrorCase BAD_TEXTS[] = {
    {"Blocks_MasterMode", R"([{"Shape":"TRIANGLE"}])", R"([0].Shape: unknown Shape name "TRIANGLE")"},
    {"Blocks_MasterMode", R"([{"Shape":"None"}])", R"([0].Shape: unknown Shape name "None")"},
    {"Blocks_MasterMode", R"([{"Timer":{"reset":"Sometimes"}}])",
     R"([0].Timer.reset: unknown TimerReset name "Sometimes")"},
    {"Blocks_UserRateMe", R"({"UserAction":"later"})", R"(UserAction: unknown UserAction name "later")"},
    {"Blocks_UserRateMe", R"({"UserEnjoying":1})", "UserEnjoying: expected the name of a UserEnjoying"},
    {"Blocks_UserRateMe", R"({"UserEnjoying":null})", "UserEnjoying: expected the name of a UserEnjoying"},
    {"Blocks_UserBlocks", R"({"totalScore":1.5})", "totalScore: expected a whole number"},
    {"Blocks_UserBlocks", R"({"totalScore":2147483648})", "totalScore: number out of range"},
    {"Blocks_UserBlocks", R"({"totalScore":-2147483649})", "totalScore: number out of range"},
    {"Blocks_UserBlocks", R"({"totalScore":null})", "totalScore: expected a number"},
    {"Blocks_UserBlocks", R"({"soundEnable":"yes"})", "soundEnable: expected true or false"},
    {"Blocks_UserBlocks", R"({"Records":{"modeId":"x"}})", "Records: expected a list"},
    {"Blocks_UserBlocks", R"({"Records":[{"hightScore":"1"}]})", "Records[0].hightScore: expected a number"},
    {"Blocks_UserBlocks", "[]", "record: expected an object"},
    {"Blocks_UserBlocks", "null", "record: expected a record, found null"},
    {"Blocks_MasterMode", "[null]", "[0]: expected a record, found null"},
    {"Blocks_MasterMode", R"({"id":"x"})", "record: expected a list"},
    {"Blocks_MasterMode", R"([{"Name":7}])", "[0].Name: expected a string"},
    {"Fundamental_Ads_UserAds", R"({"firstOpen":9223372036854775808})", "firstOpen: number out of range"},
    {"Blocks_MasterRateMe", R"({"minTime":1e39})", "minTime: number out of range"},
};

// Turns the outcome of a load into a string, so that one comparison covers both a wrong message
// and a text that was accepted by mistake. Only DecodeError is caught; an exception of another
// type escapes and fails the test that called.
std::string DecodeMessage(const char* key, const char* text) {
    try {
        Data::Load(key, text);
    } catch (const DecodeError& error) {
        return error.what();
    }
    // Matches no expected message in BAD_TEXTS, so a row whose text loads without complaint fails
    // visibly.
    return "(no error)";
}

}  // namespace

// Adds nothing to the shared fixture; it only gives these tests their own suite name. The log and
// storage members used below are inherited.
class RecordTextTest : public BrixoTest::DataFixture {};

// Load replaces the record under the key and Text writes it out again, so a member that is skipped
// on either side shows up as a difference.
TEST_F(RecordTextTest, EveryRecordComesBackFromItsTextUnchanged) {
    for (const auto& [key, text] : FULL_RECORDS) {
        Data::Load(key, text);
        EXPECT_EQ(Data::Text(key), text) << key;
    }
    // Ties the table to the registry: a newly registered key without a row in FULL_RECORDS makes
    // the counts differ. The loop alone would pass, since it visits only the rows that exist.
    EXPECT_EQ(std::size(FULL_RECORDS), Data::Keys().size());
}

// Nothing is loaded first, so Text shows the values the constructors set. Records that are lists
// are left to the next test, because without an element they have no member defaults to show.
TEST_F(RecordTextTest, FreshRecordsWriteTheirDefaults) {
    for (const auto& [key, text] : DEFAULT_RECORDS) EXPECT_EQ(Data::Text(key), text) << key;
}

TEST_F(RecordTextTest, FreshListElementsWriteTheirDefaults) {
    // These calls are made for their side effect, so their results are dropped: asking for an id
    // that the list does not hold adds an element with that id and defaults elsewhere.
    Data::Get<MasterPlacementAds>("x");
    Data::Get<Fundamental::LocalNotification::MasterLocalNotification>("x");
    Data::Get<MasterTutorial>("x");
    Data::Get<UserTutorial>("x");
    Data::Get<MasterMode>("x");
    Data::Get<MasterLeaderBoard>("x");
    // The MasterMode row shows two kinds of nested record: Timer and Revive are optional and write
    // null while unset, whereas Bomb is a plain member and writes its own defaults. Its sudoku
    // starts out true, unlike the other flags here.
    const TextCase expected[] = {
        {"MasterPlacementAds", R"([{"id":"x","enable":false,"interval":0}])"},
        {"Fundamental_LocalNotification_MasterLocalNotification",
         R"([{"id":"x","title":"","content":"","timeNotification":"","timeRepeat":""}])"},
        {"Blocks_MasterTutorial", R"([{"id":"x","firstOpenApp":false,"modes":[]}])"},
        {"Blocks_UserTutorial", R"([{"id":"x","finished":false}])"},
        {"Blocks_MasterMode",
         R"([{"id":"x","Name":"","Shape":"FULL","Timer":null,"Bomb":{"enable":false,"timesExplosive":0,)"
         R"("numberSpawn":0},"sudoku":true,"Revive":null,"Easy":100,"Medium":150,"Hard":180}])"},
        {"Blocks_MasterLeaderBoard", R"([{"id":"x","leaderBoardId":""}])"},
    };
    for (const auto& [key, text] : expected) EXPECT_EQ(Data::Text(key), text) << key;
}

// Guards against what a round trip cannot see: if Easy and Medium were swapped both on reading and
// on writing, the text would still come back unchanged.
TEST_F(RecordTextTest, FieldsLandWhereTheirNamesSay) {
    // Row 22, counted from zero, is Blocks_MasterMode. Inserting or moving rows above it means
    // updating this index and the two used further down.
    Data::Load(FULL_RECORDS[22].key, FULL_RECORDS[22].text);
    const auto& mode = *Data::Get<MasterMode>("limit");
    EXPECT_EQ(mode.Shape, Shape::QUAD);
    // An assertion that stops the test, because the lines below dereference both optionals, and
    // doing that on an empty one is undefined behaviour.
    ASSERT_TRUE(mode.Timer && mode.Revive);
    EXPECT_EQ(mode.Timer->reset, TimerReset::Collect);
    EXPECT_EQ(mode.Timer->sec, 90);
    EXPECT_EQ(mode.Bomb.timesExplosive, 9);
    EXPECT_EQ(mode.Bomb.numberSpawn, 6);
    EXPECT_EQ(mode.Revive->count, 2);
    EXPECT_EQ(mode.Easy, 1);
    EXPECT_EQ(mode.Medium, 2);
    EXPECT_EQ(mode.Hard, 3);

    // Row 21 is Blocks_UserRateMe, a single record rather than a list, so Get takes no id.
    Data::Load(FULL_RECORDS[21].key, FULL_RECORDS[21].text);
    EXPECT_EQ(Data::Get<UserRateMe>()->UserEnjoying, UserEnjoying::NotSoGreate);
    EXPECT_EQ(Data::Get<UserRateMe>()->UserAction, UserAction::NoThanks);
    // This value needs more than 32 bits, so a narrower member would not give it back.
    EXPECT_EQ(Data::Get<UserRateMe>()->LastAppear, 1700000000123);
    // Row 20 is Blocks_MasterRateMe.
    Data::Load(FULL_RECORDS[20].key, FULL_RECORDS[20].text);
    // 0.1 has no exact binary form, so the check allows for float rounding instead of comparing
    // bits.
    EXPECT_FLOAT_EQ(Data::Get<MasterRateMe>()->minTime, 0.1f);
}

// Covers text that does not match the record's members exactly: absent members keep what the
// constructor set, and extra ones, even nested, do not stop the load.
TEST_F(RecordTextTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Data::Load("Blocks_MasterMode",
               R"([{"id":"classic","Shape":"FULL","sudoku":false,"Timer":{"enable":false},"future":{"x":[1]}}])");
    // Get with an id looks the element up in the loaded list; the log check below proves that it
    // was not added just now.
    const auto& mode = *Data::Get<MasterMode>("classic");
    EXPECT_FALSE(mode.sudoku);
    // A Timer object in the text creates the optional even though its enable is false, so a
    // disabled timer is not the same as no timer. Its absent reset falls back to None.
    ASSERT_TRUE(mode.Timer.has_value());
    EXPECT_FALSE(mode.Timer->enable);
    EXPECT_EQ(mode.Timer->reset, TimerReset::None);
    EXPECT_FALSE(mode.Bomb.enable);
    EXPECT_FALSE(mode.Revive.has_value());
    EXPECT_EQ(mode.Easy, 100);
    EXPECT_EQ(mode.Medium, 150);
    EXPECT_EQ(mode.Hard, 180);
    EXPECT_TRUE(log->infos.empty());  // found, not created

    // Bomb is a member of MasterMode, not of this record, so here it counts as unknown and its
    // number is never checked against a type.
    Data::Load("Blocks_UserBlocks", R"({"totalScore":9,"backupGame":null,"Bomb":1})");
    // Starts out true, so this would fail if absent members were cleared to false instead of being
    // left alone.
    EXPECT_TRUE(Data::Get<UserBlocks>()->notificationEnable);
    EXPECT_FALSE(Data::Get<UserBlocks>()->backupGame.has_value());
    EXPECT_EQ(Data::Get<UserBlocks>()->totalScore, 9);
}

// Null is tolerated where there is a natural empty value: an empty string, an empty list, a
// default nested record or an unset optional. Numbers and enum names have none, and BAD_TEXTS
// expects an error for them.
TEST_F(RecordTextTest, NullStringsListsAndNestedRecordsReadAsEmpty) {
    Data::Load("Blocks_MasterMode", R"([{"id":null,"Name":null,"Bomb":null,"Timer":null}])");
    // Taken by position because the id was null in the text and now reads as an empty string.
    const auto& mode = *Data::Alls<MasterMode>()->front();
    EXPECT_EQ(mode.id, "");
    EXPECT_FALSE(mode.Bomb.enable);
    EXPECT_FALSE(mode.Timer.has_value());
    Data::Load("Fundamental_RequestCache", R"({"submitScores":null})");
    EXPECT_TRUE(Data::Get<Fundamental::RequestCache>()->submitScores.empty());
}

// A key appears in several rows, so the failure output adds the text to tell which one broke.
TEST_F(RecordTextTest, BadTextIsAnErrorNamingTheMember) {
    for (const auto& [key, text, error] : BAD_TEXTS) EXPECT_EQ(DecodeMessage(key, text), error) << key << " " << text;
}

TEST_F(RecordTextTest, WholeNumbersAtTheLimitsAreAccepted) {
    Data::Load("Blocks_UserBlocks", R"({"totalScore":-2147483648,"themeSelected":2147483647,"hightScoreClassic":3.0})");
    EXPECT_EQ(Data::Get<UserBlocks>()->totalScore, INT32_MIN);
    EXPECT_EQ(Data::Get<UserBlocks>()->themeSelected, INT32_MAX);
    EXPECT_EQ(Data::Get<UserBlocks>()->hightScoreClassic, 3);
    Data::Load("Fundamental_Ads_UserAds", R"({"firstOpen":9223372036854775807})");
    EXPECT_EQ(Data::Get<Fundamental::Ads::UserAds>()->firstOpen, INT64_MAX);
}

TEST_F(RecordTextTest, TextThatIsNotUtf8StillSaves) {
    // The byte 0xFF never occurs in UTF-8, so this name cannot be written to JSON as it stands.
    Data::Get<Fundamental::Authen::UserAuthen>()->name = "Ana\xff";
    ASSERT_TRUE(Data::Save(*Data::Get<Fundamental::Authen::UserAuthen>()));
    // The bad byte is stored as EF BF BD, the UTF-8 form of the replacement character U+FFFD, and
    // the rest of the record is intact. An ordinary literal is used because raw strings do not
    // interpret hex escapes.
    EXPECT_EQ(storage->GetString("Fundamental_Authen_UserAuthen", ""),
              "{\"name\":\"Ana\xEF\xBF\xBD\",\"signIn\":false,\"playerId\":\"\",\"token\":\"\",\"serviceUrl\":\"\","
              "\"otherAccounts\":[],\"keptAside\":[]}");
}

// Uses plain TEST because the piece goes through JsonExtension alone and touches neither Data nor
// its storage.
TEST(GeometricTextTest, GridsTravelAsRowsAndComeBackWithTheirShape) {
    NextGeometric piece;
    // Three rows of two columns, all zero. The sides differ so that swapping rows and columns
    // would change the text.
    piece.values = std::make_shared<IntGrid>(3, 2, 0);
    // Arguments are row, column, value. The four calls fill the first column and the bottom right
    // cell, which gives the rows [1,0], [1,0] and [1,1].
    piece.values->Set(0, 0, 1);
    piece.values->Set(1, 0, 1);
    piece.values->Set(2, 0, 1);
    piece.values->Set(2, 1, 1);
    piece.removed = true;

    const std::string text = JsonExtension::ToJson(piece);
    // The grid appears under encodeValues, and shape is FULL without having been set, so that is
    // its default.
    EXPECT_EQ(text, R"({"encodeValues":[[1,0],[1,0],[1,1]],"shape":"FULL","removed":true})");
    EXPECT_TRUE(piece.encodeValues.empty());  // writing leaves the live record alone

    auto back = JsonExtension::To<NextGeometric>(text);
    // Stops here if no grid was rebuilt, since the next line dereferences the pointer.
    ASSERT_NE(back.values, nullptr);
    // Compares the grids themselves; the two pointers are different objects by design.
    EXPECT_EQ(*back.values, *piece.values);
    EXPECT_TRUE(back.removed);
    // A list without rows gives no grid to rebuild, so it is an error rather than an empty piece.
    EXPECT_THROW(JsonExtension::To<NextGeometric>(R"({"encodeValues":[]})"), DecodeError);
}
