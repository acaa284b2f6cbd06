/*
 * Tests the Data registry: which records it holds and in what order, how they are fetched, loaded
 * and saved, and what it tells the log when that fails. Data is global state, so the fixture gives
 * each registry test a fresh registry, an empty memory storage and a logger that keeps its lines.
 * Most tests change a record in memory, call Data, and then compare the stored text or the exact
 * log lines. Storages that refuse writes stand in for a disk or database in trouble.
 */
#include "data/Data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DataFixture.h"
#include "data/records/RateMeRecords.h"
#include "data/records/UserBlocks.h"
#include "data/records/UserInit.h"
#include "data/records/UserTutorial.h"
#include "game/board/MasterMode.h"

using Fundamental::Data;
using namespace Blocks;

namespace {

// What the registry should hold for one key: `master` tells the game's own records from the
// player's, and `list` says whether the default text is a JSON array or an object.
struct RecordEntry {
    const char* key;
    bool master;
    bool list;
};

// The registry's order is the order of every pass over the records.
const std::vector<RecordEntry> RECORDS = {
    {"UserGDPR", false, false},
    {"MasterAds", true, false},
    {"MasterPlacementAds", true, true},
    {"UserInit", false, false},
    {"MasterUpdateApp", true, false},
    {"UserUpdateApp", false, false},
    {"Vantel_BGMConfig", true, false},
    {"Vantel_SFXConfig", true, false},
    {"Games_AssetsConfig", true, false},
    {"Fundamental_RequestCache", false, false},
    {"Fundamental_UserProcessUpdateApp", false, false},
    {"Fundamental_LocalNotification_MasterLocalNotification", true, true},
    {"Fundamental_Sounds_UserSound", false, false},
    {"Fundamental_Authen_UserAuthen", false, false},
    {"Fundamental_Ads_MasterPrimaryAds", true, false},
    {"Fundamental_Ads_UserAds", false, false},
    {"Blocks_MasterBlocks", true, false},
    {"Blocks_MasterTutorial", true, true},
    {"Blocks_UserBlocks", false, false},
    {"Blocks_UserTutorial", false, true},
    {"Blocks_MasterRateMe", true, false},
    {"Blocks_UserRateMe", false, false},
    {"Blocks_MasterMode", true, true},
    {"Blocks_MasterLeaderBoard", true, true},
    {"Fundamental_MasterGameServices", true, false},
};

// Keeps the map's own order, so comparing the result checks the order of the records as well as
// their presence.
std::vector<std::string> KeysOf(const Fundamental::DataMap& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

// Filters RECORDS without sorting, so the masters and the users are each expected in registry
// order.
std::vector<std::string> RecordKeys(bool master) {
    std::vector<std::string> keys;
    for (const auto& entry : RECORDS)
        if (entry.master == master) keys.push_back(entry.key);
    return keys;
}

// A record class the registry does not know.
struct Unlisted : IUserData {};

// Storage whose disk has gone away: every write and flush fails.
class BrokenStorage : public Fundamental::MemoryStorage {
public:
    bool SetString(const std::string&, const std::string&) override { return false; }
    bool Flush() override { return false; }
};

}  // namespace

// Storage that fails while `broken`, holding the text back for its next save
// while `holds` (as the player's database does when another program locks it).
class FlakyStorage : public Fundamental::MemoryStorage {
public:
    // While broken, nothing reaches the memory underneath, so HasKey stays false for a record
    // whose save failed.
    bool SetString(const std::string& key, const std::string& value) override {
        return !broken && MemoryStorage::SetString(key, value);
    }
    bool Flush() override { return !broken; }
    // Needs both flags: once `broken` is cleared nothing counts as held back, even if `holds` is
    // still set.
    bool HoldsUnsaved() const override { return broken && holds; }
    // Starts out broken, so the first save of a test already meets the outage.
    bool broken = true;
    bool holds = false;
};

class DataRegistryTest : public BrixoTest::DataFixture {};

TEST_F(DataRegistryTest, RegistersEveryRecordInOrderWithKindsAndListDefaults) {
    std::vector<std::string> expected;
    for (const auto& entry : RECORDS) expected.push_back(entry.key);
    EXPECT_EQ(Data::Keys(), expected);
    EXPECT_EQ(KeysOf(Data::Masters()), RecordKeys(true));
    EXPECT_EQ(KeysOf(Data::Users()), RecordKeys(false));
    // The first character of the default text is enough to tell a list from a single record.
    for (const auto& entry : RECORDS) EXPECT_EQ(Data::Text(entry.key).front(), entry.list ? '[' : '{') << entry.key;
}

TEST_F(DataRegistryTest, RegisReplacingAKeyKeepsItsPlace) {
    auto mine = std::make_shared<UserInit>();
    mine->isInited = true;
    Data::Regis<UserInit>("UserInit", mine);
    EXPECT_EQ(Data::Keys().size(), RECORDS.size());
    // UserInit is the fourth entry of RECORDS, so its index is 3. A replacement that was appended
    // would turn up at the end instead.
    EXPECT_EQ(Data::Keys()[3], "UserInit");
    EXPECT_EQ(Data::Get<UserInit>(), mine);
}

TEST_F(DataRegistryTest, GetByClassAnswersNullForUnknownClassesAndForListRecords) {
    EXPECT_EQ(Data::Get<Unlisted>(), nullptr);
    // A class kept as a list has no single instance to answer with; its elements are reached by id
    // or through Alls.
    EXPECT_EQ(Data::Get<MasterMode>(), nullptr);  // held as a list
    EXPECT_NE(Data::Get<UserBlocks>(), nullptr);
}

TEST_F(DataRegistryTest, GetByIdCreatesADefaultModeOnceAndLogsIt) {
    // The list starts empty, so this lookup itself adds the element, fills in its defaults and
    // writes one info line.
    auto mode = Data::Get<MasterMode>("bomb");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->id, "bomb");
    EXPECT_TRUE(mode->sudoku);
    EXPECT_EQ(mode->Easy, 100);
    EXPECT_EQ(mode->Medium, 150);
    EXPECT_EQ(mode->Hard, 180);
    EXPECT_FALSE(mode->Timer.has_value());
    EXPECT_EQ(log->infos, std::vector<std::string>{"Create New Data MasterMode - ID bomb"});

    // The second lookup finds the element made above and returns the same pointer. "Bomb" differs
    // from "bomb" and makes another, which gives two elements and two info lines in all.
    EXPECT_EQ(Data::Get<MasterMode>("bomb"), mode);
    EXPECT_EQ(Data::Get<MasterMode>("Bomb")->id, "Bomb");  // ids are case-sensitive
    ASSERT_EQ(Data::Alls<MasterMode>()->size(), 2u);
    EXPECT_EQ(Data::Alls<MasterMode>()->front(), mode);
    EXPECT_EQ(log->infos.size(), 2u);
    // Creating an element changes memory only; it takes a save to bring it into storage.
    EXPECT_FALSE(storage->HasKey("Blocks_MasterMode"));
    // Find looks without creating, so the list still has two elements afterwards.
    EXPECT_EQ(Data::Find<MasterMode>("missing"), nullptr);
    EXPECT_EQ(Data::Alls<MasterMode>()->size(), 2u);
}

TEST_F(DataRegistryTest, LoadByKeyIgnoresEmptyTextAndOtherwiseReplacesTheWholeRecord) {
    // Holds on to the old instance, so the test can tell whether a load kept it or put a new one
    // in its place.
    auto before = Data::Get<UserBlocks>();
    before->totalScore = 77;
    before->notificationEnable = false;
    Data::Load("Blocks_UserBlocks", "");
    EXPECT_EQ(Data::Get<UserBlocks>(), before);

    // An empty object is a real value, unlike empty text. Fields it leaves out go back to their
    // defaults and do not keep the old ones: totalScore becomes 0, not 77. A pointer fetched
    // before such a load no longer points at the registered record.
    Data::Load("Blocks_UserBlocks", "{}");
    auto after = Data::Get<UserBlocks>();
    EXPECT_NE(after, before);
    EXPECT_EQ(after->totalScore, 0);
    EXPECT_TRUE(after->notificationEnable);
    EXPECT_TRUE(after->Records.empty());
    EXPECT_FALSE(after->backupGame.has_value());
}

TEST_F(DataRegistryTest, LoadByKeyPropagatesBadTextAndRejectsUnknownKeys) {
    // Load by key lets the decode error out to its caller, which has to handle it.
    EXPECT_THROW(Data::Load("Blocks_UserBlocks", "{"), Fundamental::Json::DecodeError);
    EXPECT_THROW(Data::Load("NoSuchKey", "{}"), std::invalid_argument);
    Data::Load("NoSuchKey", "");  // an empty value is never looked at
}

TEST_F(DataRegistryTest, LoadOfAnInstanceInstallsItOrLogsAnUnknownType) {
    auto modes = std::make_shared<Fundamental::DataList<MasterMode>>();
    modes->push_back(std::make_shared<MasterMode>());
    modes->back()->id = "classic";
    Data::Load<MasterMode>(modes);
    // The same pointer comes back: the list is installed as it is, not copied.
    EXPECT_EQ(Data::Alls<MasterMode>(), modes);

    Data::Load(std::make_shared<Unlisted>());
    Data::Load(std::make_shared<MasterMode>());  // a list record given as one instance
    Data::Load(std::shared_ptr<UserBlocks>());   // null: nothing happens
    EXPECT_EQ(log->errors, (std::vector<std::string>{"Not found type Unlisted", "Not found type MasterMode"}));
    // The rejected single MasterMode has not disturbed the list installed before it.
    EXPECT_EQ(Data::Alls<MasterMode>(), modes);
    EXPECT_NE(Data::Get<UserBlocks>(), nullptr);
}

TEST_F(DataRegistryTest, SaveAllWritesExactlyTheUserKeysAndLoadUserReadsThemBack) {
    Data::Get<UserBlocks>()->totalScore = 1234;
    Data::Get<UserRateMe>()->UserAction = UserAction::Later;
    Data::Get<UserTutorial>("classic")->finished = true;
    ASSERT_TRUE(Data::SaveAll());

    const auto stored = storage->Keys();
    const auto users = RecordKeys(false);
    // A literal count, so a user record added to or dropped from RECORDS has to be confirmed here
    // as well.
    EXPECT_EQ(users.size(), 11u);
    // Compared as sets, because the order in which the storage lists its keys does not matter
    // here.
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()), std::set<std::string>(users.begin(), users.end()));
    // Pins the stored format: enums are written by name, and fields at their defaults are written
    // too.
    EXPECT_EQ(storage->GetString("Blocks_UserRateMe", ""),
              R"({"LastVersion":"","UserEnjoying":"None","UserAction":"Later","LastAppear":0})");

    // Drops the values held in memory, so whatever is found after LoadUser must have come from
    // storage.
    Data::Reset();
    Data::LoadUser();
    EXPECT_EQ(Data::Get<UserBlocks>()->totalScore, 1234);
    EXPECT_EQ(Data::Get<UserRateMe>()->UserAction, UserAction::Later);
    // Had the element not been read back, this lookup would create a new one with `finished`
    // false.
    EXPECT_TRUE(Data::Get<UserTutorial>("classic")->finished);
    EXPECT_TRUE(log->errors.empty());
}

TEST_F(DataRegistryTest, LoadUserNeverReadsMasterKeys) {
    // Puts texts under master keys that would show in the registry if LoadUser read them.
    storage->SetString("Blocks_MasterMode", R"([{"id":"stale"}])");
    storage->SetString("MasterAds", R"({"NoneInterstitial":9})");
    Data::LoadUser();
    EXPECT_TRUE(Data::Alls<MasterMode>()->empty());
    EXPECT_EQ(Data::Text("MasterAds").find("\"NoneInterstitial\":9"), std::string::npos);
}

TEST_F(DataRegistryTest, SaveOfAnInstanceWritesOnlyTheRegisteredRecord) {
    auto element = Data::Get<UserTutorial>("classic");
    // The element belongs to a registered list but is not itself the record, so saving it is
    // refused and nothing is written.
    EXPECT_FALSE(Data::Save(*element));
    EXPECT_FALSE(Fundamental::IUserDataExt::Save(UserInit{}));  // a copy is not the record
    EXPECT_TRUE(storage->Keys().empty());

    Data::Get<UserInit>()->isInited = true;
    // Which instance is passed decides, not its type: this is the registered one, while the
    // UserInit{} above was refused.
    EXPECT_TRUE(Fundamental::IUserDataExt::Save(*Data::Get<UserInit>()));
    EXPECT_EQ(storage->Keys(), std::vector<std::string>{"UserInit"});
    EXPECT_EQ(storage->GetString("UserInit", ""), R"({"isInited":true})");

    // A list record is saved as a whole through its class. The one element in it is the "classic"
    // one created by the lookup at the start of this test.
    EXPECT_TRUE(Data::Save<UserTutorial>());
    EXPECT_EQ(storage->GetString("Blocks_UserTutorial", ""), R"([{"id":"classic","finished":false}])");
}

TEST_F(DataRegistryTest, SavesReportAStorageThatCannotWrite) {
    // Replaces the fixture's storage for this test only; TearDown unsets it and SetUp installs a
    // new one.
    Data::SetStorage(std::make_shared<BrokenStorage>());
    EXPECT_FALSE(Data::Save(*Data::Get<UserBlocks>()));
    EXPECT_FALSE(Data::Save<UserTutorial>());
    EXPECT_FALSE(Data::SaveAll());
}

// Every caller saves a changed record the same way: a failure is told once
// per outage, never when the storage keeps the text for its next save.
TEST_F(DataRegistryTest, SaveRecordTellsAFailureOnceUntilASaveIsStoredAgain) {
    auto flaky = std::make_shared<FlakyStorage>();
    Data::SetStorage(flaky);
    EXPECT_FALSE(Data::SaveRecord(*Data::Get<UserBlocks>()));
    // A different record fails here, but the outage is the same, so the log still has one line.
    EXPECT_FALSE(Data::SaveRecord<UserTutorial>());
    ASSERT_EQ(log->errors.size(), 1u);
    // Saving by instance names the record's key in the error line; saving by class, further down,
    // names the class.
    EXPECT_EQ(log->errors[0], "Saving Blocks_UserBlocks failed; the change is kept in memory only");
    flaky->broken = false;
    // A save that is stored ends the outage, so a later failure is told again.
    EXPECT_TRUE(Data::SaveRecord<UserTutorial>());
    EXPECT_TRUE(flaky->HasKey("Blocks_UserTutorial"));
    flaky->broken = true;
    flaky->holds = true;
    // SaveRecord still answers false for a text held back, so false alone does not mean that the
    // change is lost.
    EXPECT_FALSE(Data::SaveRecord<UserTutorial>());
    EXPECT_EQ(log->errors.size(), 1u) << "held back for the next save: nothing lost, nothing to tell";
    flaky->holds = false;
    // The held-back failure before this one was not told, and it does not use up the line for this
    // outage either, so the second error appears now.
    EXPECT_FALSE(Data::SaveRecord<UserTutorial>());
    ASSERT_EQ(log->errors.size(), 2u);
    EXPECT_EQ(log->errors[1], "Saving UserTutorial failed; the change is kept in memory only");
}

TEST_F(DataRegistryTest, ARecordThatCannotBeWrittenDoesNotStopTheOthers) {
    // A saved game whose board was never set up has no grid to write.
    Data::Get<UserBlocks>()->backupGame.emplace();
    Data::Get<UserInit>()->isInited = true;
    // One record that fails makes the whole call answer false, even though the others were stored.
    EXPECT_FALSE(Data::SaveAll());
    // The failed record leaves no partial text behind; its key is absent.
    EXPECT_FALSE(storage->HasKey("Blocks_UserBlocks"));
    EXPECT_EQ(storage->GetString("UserInit", ""), R"({"isInited":true})");
    ASSERT_EQ(log->errors.size(), 1u);
    EXPECT_EQ(log->errors[0], "Save data Blocks_UserBlocks failed - geometric has no grid yet");
}

TEST_F(DataRegistryTest, ClearEmptiesTheRegistryUntilInit) {
    Data::Clear();
    EXPECT_TRUE(Data::Keys().empty());
    EXPECT_EQ(Data::Get<UserBlocks>(), nullptr);
    // In an empty registry there is no list to add a mode to, so the lookup answers null and logs
    // an error. The lookup by class above answers null silently.
    EXPECT_EQ(Data::Get<MasterMode>("classic"), nullptr);
    EXPECT_EQ(log->errors, std::vector<std::string>{"Not found type MasterMode"});
    // Init brings back the full set of records after Clear.
    Data::Init();
    EXPECT_EQ(Data::Keys().size(), RECORDS.size());
}

TEST(DataPathsTest, DefaultDocumentsLiveInTheAssetsFolder) {
    Data::SetAssetsPath("/opt/brixo/assets");
    EXPECT_EQ(Data::PathDefaultMaster(), std::filesystem::path("/opt/brixo/assets/DefaultMaster.json"));
    EXPECT_EQ(Data::PathDefaultUser(), std::filesystem::path("/opt/brixo/assets/DefaultUser.json"));
    // The assets path is global and this test has no fixture to reset it, so it is emptied here
    // for the tests that follow.
    Data::SetAssetsPath({});
}
