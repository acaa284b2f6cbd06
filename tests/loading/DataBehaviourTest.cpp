/*
 * Runs the game's data loading from start to finish against temporary documents, stored player
 * records and a remote file, and checks which layer wins. Master data is layered: constructor
 * defaults, the shipped document, values activated by an earlier run, then those fetched in this
 * run. User data takes its document only on a first run and comes from storage afterwards. Each
 * Start begins a run on the same storage and data folder, which lets one test play several
 * launches. Frames are stepped by hand, since the remote steps need them while user data is ready
 * when Start returns.
 */
#include <algorithm>

#include "LoadingFixture.h"
#include "data/records/AdsRecords.h"
#include "engine/Wait.h"
#include "loading/DesktopRemoteConfig.h"

#include <fstream>
#include <iterator>

namespace LoadingTest {
namespace {

using Fundamental::Data;
using Fundamental::DependencyStatus;

// The shipped layer that many tests fall back to: three for NoneInterstitial, the modes classic
// and bomb, and a rating record with score 10 and nextDay 5. Changing a value here changes the
// expectations below.
const char* MASTER_DOCUMENT = R"({"MasterAds":{"NoneInterstitial":3},)"
                              R"("Blocks_MasterMode":[{"id":"classic","Easy":50},{"id":"bomb","sudoku":false}],)"
                              R"("Blocks_MasterRateMe":{"score":10,"nextDay":5}})";
// Both values differ from what the game has without this document, so a test can tell whether it
// was applied.
const char* USER_DOCUMENT = R"({"Blocks_UserBlocks":{"totalScore":42,"notificationEnable":false}})";

// The keys that storage must hold after a first run, compared as a sorted list. A new user record
// has to be added here, otherwise the first test fails.
const std::vector<std::string> USER_KEYS = {"UserGDPR",
                                            "UserInit",
                                            "UserUpdateApp",
                                            "Fundamental_RequestCache",
                                            "Fundamental_UserProcessUpdateApp",
                                            "Fundamental_Sounds_UserSound",
                                            "Fundamental_Authen_UserAuthen",
                                            "Fundamental_Ads_UserAds",
                                            "Blocks_UserBlocks",
                                            "Blocks_UserTutorial",
                                            "Blocks_UserRateMe"};

// Returns the ids in list order, so comparisons check the order of the modes as well as which ones
// are present.
std::vector<std::string> ModeIds() {
    std::vector<std::string> ids;
    for (const auto& mode : *Data::Alls<Blocks::MasterMode>()) ids.push_back(mode->id);
    return ids;
}

// What a waiter of IsLoaded (the ads) sees in the frame the flag turns true.
Engine::Routine WhenLoaded(Fundamental::DataBehaviour* loader, std::function<void()> look) {
    // The callback is taken by value and so lives in the coroutine across this wait. The loader is
    // a plain pointer and must outlive the routine.
    co_await Engine::Wait::Until([loader] { return loader->IsLoaded(); });
    look();
}

// Writes both documents in the constructor, so they are in place before a test body calls Start.
class DataBehaviourTest : public LoadingFixture {
protected:
    DataBehaviourTest() {
        WriteMaster(MASTER_DOCUMENT);
        WriteUser(USER_DOCUMENT);
    }
};

TEST_F(DataBehaviourTest, FirstRunAppliesTheUserDocumentOnceAndStoresEveryUserRecord) {
    GameRun& first = Start();
    // The routine runs to its first wait at once: user data is ready before any frame.
    EXPECT_TRUE(first.Loader().IsUserLoaded());
    EXPECT_TRUE(Logged("LoadDataLocal path" + Data::PathDefaultUser().string() + " - content " + USER_DOCUMENT));
    // 42 and false can only come from the user document, as storage was empty.
    EXPECT_EQ(Data::Get<Blocks::UserBlocks>()->totalScore, 42);
    EXPECT_FALSE(Data::Get<Blocks::UserBlocks>()->notificationEnable);

    // Storage promises no order, so both lists are sorted before the comparison.
    auto keys = storage->Keys();
    std::sort(keys.begin(), keys.end());
    auto expected = USER_KEYS;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(storage->GetString("UserInit", ""), R"({"isInited":true})");

    // The player makes progress; the document is gone by the next start.
    Data::Get<Blocks::UserBlocks>()->totalScore = 50;
    // Without the save the second run would find the 42 that the first run stored, not 50.
    ASSERT_TRUE(Data::Save<Blocks::UserBlocks>());
    // With the document removed, a second run that still tried to read it would log its path or an
    // error, and the loops below look for both.
    std::filesystem::remove(Data::PathDefaultUser());
    Engine::LogCapture second;  // only the second run's lines
    // The second run reads the same storage, now with the UserInit mark and the saved score in it.
    GameRun& next = Start();
    StepFrames(3);
    EXPECT_TRUE(next.Loader().IsLoaded());
    EXPECT_EQ(Data::Get<Blocks::UserBlocks>()->totalScore, 50);
    for (const auto& line : second.Texts())
        EXPECT_EQ(line.find(Data::PathDefaultUser().string()), std::string::npos) << line;
    for (const auto& line : second.Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}

// Only a device with no player record at all is new: a UserInit that is
// lost, unreadable or false beside stored records keeps every one of them.
TEST_F(DataBehaviourTest, AStoredPlayerIsNeverTakenForANewOneWhateverUserInitSays) {
    const struct {
        const char* name;
        // An empty optional leaves the key out altogether; otherwise this is the raw stored text,
        // which need not be valid.
        std::optional<std::string> init;
    } cases[] = {{"lost", std::nullopt}, {"unreadable", "x"}, {"false", R"({"isInited":false})"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty storage, so the mark written by the case before cannot hide
        // a failure.
        storage->DeleteAll();
        const std::string stored =
            R"({"totalScore":7,"themeSelected":2,"Records":[{"modeId":"classic","hightScore":63}]})";
        storage->SetString("Blocks_UserBlocks", stored);
        if (c.init) storage->SetString("UserInit", *c.init);
        Engine::LogCapture lines;

        // No frame is stepped: user data is loaded inside Start.
        Start();

        const auto user = Data::Get<Blocks::UserBlocks>();
        EXPECT_EQ(user->totalScore, 7);
        EXPECT_EQ(user->themeSelected, 2);
        EXPECT_EQ(user->HightScore("classic"), 63);
        EXPECT_TRUE(Data::Get<UserInit>()->isInited);
        // The mark is repaired in all three cases, so the next start sees a known player.
        EXPECT_EQ(storage->GetString("UserInit", ""), R"({"isInited":true})");
        // The text is compared as a whole, so even a rewrite with equal values but extra fields
        // would fail.
        EXPECT_EQ(storage->GetString("Blocks_UserBlocks", ""), stored) << "nothing rewrote the record";
        for (const auto& line : lines.Texts())
            EXPECT_EQ(line.find(Data::PathDefaultUser().string()), std::string::npos) << "the document was read";
        const auto texts = lines.Texts();
        // The message counts one record because UserInit does not count as a player record, not
        // even when an unreadable one is stored.
        EXPECT_NE(std::find(texts.begin(), texts.end(),
                            "UserInit is not set but 1 player records are stored: keeping them, the first-run "
                            "defaults are not applied"),
                  texts.end());
    }
}

TEST_F(DataBehaviourTest, RemoteLayersReplaceWholeRecordsInOrder) {
    // Constructor default < document < active at start < fetched this run.
    WriteRemote(R"({"Blocks_MasterRateMe":"{\"score\":20}"})");
    // Holds on to the instance seen at IsLoaded, which shows later whether a fetch replaces the
    // record or changes it in place.
    std::shared_ptr<Blocks::MasterRateMe> atLoaded;
    const auto look = [&atLoaded] { atLoaded = Data::Get<Blocks::MasterRateMe>(); };
    GameRun& first = Start({.remoteConfig = RemoteFile()});
    // The waiter must be started before the frames are stepped, because the fetched values arrive
    // within those same frames and would hide the state at IsLoaded.
    loop.Routines().Start(WhenLoaded(&first.Loader(), look));
    StepFrames(3);
    ASSERT_TRUE(first.Loader().IsLoaded());
    // Nothing was activated before: the document is in force at IsLoaded.
    ASSERT_NE(atLoaded, nullptr);
    // The document gives 10 and 5. The fetch below brings only a score of 20, and nextDay then
    // becomes 1 rather than staying 5, since layers are not merged field by field.
    EXPECT_EQ(atLoaded->score, 10);
    EXPECT_EQ(atLoaded->nextDay, 5);
    EXPECT_EQ(Data::Get<Blocks::MasterBlocks>()->rateMeUrl, "");  // no layer has it

    // Then the fetch completes.
    EXPECT_EQ(Data::Get<Blocks::MasterRateMe>()->score, 20);
    EXPECT_EQ(Data::Get<Blocks::MasterRateMe>()->nextDay, 1) << "a missing field takes the constructor default";
    EXPECT_EQ(atLoaded->score, 10) << "an old instance is replaced, never changed";
    // The remote file has no mode list, so the document's list stays.
    EXPECT_EQ(ModeIds(), (std::vector<std::string>{"classic", "bomb"}));

    // This time the record is a plain JSON object instead of text holding JSON; both forms are
    // accepted.
    WriteRemote(R"({"Blocks_MasterRateMe":{"score":30}})");
    GameRun& second = Start({.remoteConfig = RemoteFile()});
    // Cleared so that the check below cannot pass on the instance left from the first run.
    atLoaded.reset();
    loop.Routines().Start(WhenLoaded(&second.Loader(), look));
    StepFrames(3);
    ASSERT_NE(atLoaded, nullptr);
    // The three layers are now visible in turn: the document says 10, the earlier run activated
    // 20, and this run's fetch brings 30.
    EXPECT_EQ(atLoaded->score, 20) << "last run's activated value applies before the fetch";
    EXPECT_EQ(Data::Get<Blocks::MasterRateMe>()->score, 30);
    EXPECT_TRUE(Errors().empty());
}

// A remote file and what must be in force after it: the mode ids in order, the ad setting, and the
// number of errors logged.
struct RemoteCase {
    const char* name;
    const char* remote;
    std::vector<std::string> modeIds;
    int noneInterstitial;
    size_t errors;
};
// Google Test finds this by argument lookup and prints the case's name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const RemoteCase& c, std::ostream* os) { *os << c.name; }

class RemoteValueTest : public DataBehaviourTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteValueTest, AppliesEachKeyOnItsOwn) {
    const RemoteCase& c = GetParam();
    WriteRemote(c.remote);
    Start({.remoteConfig = RemoteFile()});
    StepFrames(2);
    EXPECT_EQ(ModeIds(), c.modeIds);
    EXPECT_EQ(Data::Get<MasterAds>()->NoneInterstitial, c.noneInterstitial);
    const auto errors = Errors();
    // An assertion rather than an expectation, because errors[0] is read below.
    ASSERT_EQ(errors.size(), c.errors);
    if (c.errors == 1) {
        EXPECT_NE(errors[0].find("Load remote data MasterAds failed"), std::string::npos) << errors[0];
    }
}

// An empty value means no value, so the document stays in force. In the malformed case MasterAds
// keeps its 3 with one error, while the mode list next to it is still replaced by y.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteValueTest,
    ::testing::Values(
        RemoteCase{"EmptyValueKeepsTheDocument", R"({"Blocks_MasterMode":""})", {"classic", "bomb"}, 3, 0},
        RemoteCase{"OneModeReplacesTheList", R"({"Blocks_MasterMode":"[{\"id\":\"x\",\"Timer\":{}}]"})", {"x"}, 3, 0},
        RemoteCase{"RecordAsJsonValue", R"({"MasterAds":{"NoneInterstitial":9}})", {"classic", "bomb"}, 9, 0},
        RemoteCase{"MalformedValueIsSkipped",
                   R"({"MasterAds":"{\"NoneInterstitial\":","Blocks_MasterMode":[{"id":"y","Timer":{}}]})",
                   {"y"},
                   3,
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

// The document's modes lend nothing to a remote one: fields that x leaves out come from the
// constructor, such as 100 for Easy, not the 50 that classic has.
TEST_F(DataBehaviourTest, ModeWithOnlyAnIdAndATimerTakesConstructorDefaults) {
    WriteRemote(R"({"Blocks_MasterMode":[{"id":"x","Timer":{}}]})");
    Start({.remoteConfig = RemoteFile()});
    StepFrames(2);
    const auto mode = Data::Find<Blocks::MasterMode>("x");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->Easy, 100);
    EXPECT_TRUE(mode->sudoku);
}

// The modes as activated and kept for the next start.
std::string KeptModes(const std::filesystem::path& dataFolder) {
    std::ifstream in(dataFolder / Fundamental::DesktopRemoteConfig::ACTIVE_FILE);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An empty or missing file gives an empty text here, so call this only after a run that leaves
    // the file behind.
    const auto document = Fundamental::JsonExtension::Parse(text);
    const auto found = document.find("Blocks_MasterMode");
    // Each value is kept as text that itself holds JSON. The returned string is therefore already
    // unescaped, and searches in it use plain quotes.
    return found == document.end() ? "(none)" : found->get<std::string>();
}

// Both parts must be on the same line, so a mode named in one error and a field named in another
// do not count.
bool Mentions(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
    });
}

TEST_F(DataBehaviourTest, AnUnplayableRemoteModeIsRefusedByNameAndFieldAndNeverKept) {
    // Three outcomes in one list: classic is playable, bomb is refused while a shipped bomb
    // exists, and limit is refused with no shipped mode to stand in for it.
    WriteRemote(R"({"Blocks_MasterMode":[{"id":"classic","Name":"Remote","Timer":{}},)"
                R"({"id":"bomb","Shape":"QUAD","sudoku":true,"Timer":{}},{"id":"limit"}]})");
    Start({.remoteConfig = RemoteFile()});
    StepFrames(3);
    // The refused bomb falls back to the shipped one, and limit drops out altogether.
    EXPECT_EQ(ModeIds(), (std::vector<std::string>{"classic", "bomb"}));
    EXPECT_EQ(Data::Find<Blocks::MasterMode>("classic")->Name, "Remote") << "a playable remote mode is taken";
    EXPECT_FALSE(Data::Find<Blocks::MasterMode>("bomb")->sudoku) << "the shipped bomb mode stays";
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(Mentions(errors, "mode 'bomb' refused", "sudoku")) << errors[0];
    EXPECT_TRUE(Mentions(errors, "mode 'limit' refused", "Timer")) << errors[1];
    const std::string kept = KeptModes(DataFolder());
    EXPECT_EQ(kept.find("limit"), std::string::npos) << kept;
    // QUAD occurs only in the refused bomb, so finding it would mean that the refused version was
    // written to the file.
    EXPECT_EQ(kept.find("QUAD"), std::string::npos) << kept;

    // The next start reads back only what passed: nothing more to refuse.
    Start();
    StepFrames(3);
    EXPECT_EQ(ModeIds(), (std::vector<std::string>{"classic", "bomb"}));
    // Errors from both runs are counted together; still two means that the second start added
    // none.
    EXPECT_EQ(Errors().size(), 2u);
}

// When no remote mode survives, the list as a whole counts as absent: the game keeps the shipped
// modes and stores nothing for the next start.
TEST_F(DataBehaviourTest, AModeListWithNothingPlayableLeavesTheShippedModes) {
    const struct {
        const char* name;
        const char* remote;
    } cases[] = {
        {"an empty list", R"({"Blocks_MasterMode":[]})"},
        {"only unplayable modes", R"({"Blocks_MasterMode":[{"id":"new","Timer":{"enable":true,"sec":0}}]})"},
        {"not a list of modes", R"({"Blocks_MasterMode":{"id":"classic"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Errors pile up over the cases, so each one is measured against the count before it.
        const std::size_t before = Errors().size();
        WriteRemote(c.remote);
        Start({.remoteConfig = RemoteFile()});
        StepFrames(3);
        EXPECT_EQ(ModeIds(), (std::vector<std::string>{"classic", "bomb"}));
        EXPECT_GE(Errors().size(), before + 1);
        // The data folder is shared by the cases as well, so a list kept by one would also show in
        // those after it.
        EXPECT_EQ(KeptModes(DataFolder()), "(none)");
    }
}

TEST_F(DataBehaviourTest, AnUnplayableModeKeptByAnEarlierVersionIsDroppedFromTheFile) {
    // Puts the list straight into the file of activated values. The bomb is enabled but has no
    // timesExplosive, which makes the mode unplayable.
    WriteText(DataFolder() / Fundamental::DesktopRemoteConfig::ACTIVE_FILE,
              R"({"Blocks_MasterMode":"[{\"id\":\"bomb\",\"Bomb\":{\"enable\":true},\"Timer\":{}}]"})");
    // No remote file is configured, so the refused mode can only have come from the kept file.
    Start();
    StepFrames(3);
    EXPECT_FALSE(Data::Find<Blocks::MasterMode>("bomb")->sudoku) << "the shipped bomb mode";
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Mentions(Errors(), "mode 'bomb' refused", "Bomb.timesExplosive")) << Errors()[0];
    // The refusal must also reach the disk, otherwise every later start would report the same mode
    // again.
    EXPECT_EQ(KeptModes(DataFolder()).find("\"enable\":true"), std::string::npos) << KeptModes(DataFolder());
}

// A way for the fetch to fail, and how many errors it may log. Having no source configured is a
// normal state and logs none; a configured source that cannot be used logs one.
struct SourceCase {
    const char* name;
    std::optional<const char*> remote;  // none: the file does not exist
    bool configured;
    size_t errors;
};
void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

// Uses the shipped documents from the base fixture, so an unchanged record still has its score of
// 10.
class RemoteSourceTest : public DataBehaviourTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(RemoteSourceTest, FailedFetchChangesNothing) {
    const SourceCase& c = GetParam();
    if (c.remote) WriteRemote(*c.remote);
    GameRun& run = Start({.remoteConfig = c.configured ? std::optional(RemoteFile()) : std::nullopt});
    StepFrames(3);
    // A failed fetch does not hold up the game: loading completes all the same.
    EXPECT_TRUE(run.Loader().IsLoaded());
    EXPECT_EQ(run.container.Resolve<Fundamental::IRemoteConfigService>().LastFetchStatus(),
              Fundamental::FetchStatus::Failure);
    EXPECT_EQ(Data::Get<Blocks::MasterRateMe>()->score, 10);
    EXPECT_EQ(Errors().size(), c.errors);
    // The file is written only by an activation, so a failure must not leave even an empty one.
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / Fundamental::DesktopRemoteConfig::ACTIVE_FILE));
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoteSourceTest,
                         ::testing::Values(SourceCase{"NoSourceIsQuiet", std::nullopt, false, 0},
                                           SourceCase{"MissingFile", std::nullopt, true, 1},
                                           SourceCase{"NotJson", "{\"Blocks_MasterRateMe\":", true, 1},
                                           SourceCase{"NotAnObject", "[1,2]", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the cloud dependencies missing, the routine never gets past its check. User data was loaded
// before it and stays usable, the shipped document stays in force, and IsLoaded stays false.
TEST_F(DataBehaviourTest, FailedDependencyCheckNeverAppliesRemoteValues) {
    WriteRemote(R"({"Blocks_MasterRateMe":{"score":30}})");
    GameRun& run = Start({.remoteConfig = RemoteFile(),
                          .appCore = std::make_unique<FakeCloudAppCore>(DependencyStatus::UnavailableMissing)});
    // Far more frames than the three a working start is given elsewhere, so a load that is merely
    // late would be noticed.
    StepFrames(30);
    EXPECT_TRUE(run.Loader().IsUserLoaded());
    EXPECT_FALSE(run.Loader().IsLoaded());
    EXPECT_FALSE(Logged("Fetching data..."));
    EXPECT_EQ(Data::Get<Blocks::MasterRateMe>()->score, 10);
}

TEST_F(DataBehaviourTest, LogsTheRemoteStepsOnce) {
    Start();
    EXPECT_FALSE(Logged("RemoteConfig configured and ready!")) << "waits for the dependency check";
    StepFrames(5);
    const auto texts = log.Texts();
    // The steps that follow must not repeat the work, although five frames pass.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "RemoteConfig configured and ready!"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Fetching data..."), 1);
}

// One of the two shipped documents, broken in one way; the other one stays intact.
struct DocumentCase {
    const char* name;
    bool master;                      // which document is broken
    std::optional<const char*> text;  // none: missing
};
void PrintTo(const DocumentCase& c, std::ostream* os) { *os << c.name; }

// Builds on the plain loading fixture and writes both documents itself, then spoils one before the
// start.
class BrokenDocumentTest : public LoadingFixture, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(BrokenDocumentTest, GameStartsOnConstructorDefaults) {
    const DocumentCase& c = GetParam();
    WriteMaster(MASTER_DOCUMENT);
    WriteUser(USER_DOCUMENT);
    const auto path = Assets() / (c.master ? Data::DefaultMaster : Data::DefaultUser);
    // Removing the file covers the missing case; the other cases write their broken text in its
    // place.
    std::filesystem::remove(path);
    if (c.text) WriteText(path, *c.text);

    GameRun& run = Start();
    StepFrames(3);
    EXPECT_TRUE(run.Loader().IsLoaded());
    const auto errors = Errors();
    // One broken document gives one error, and that error names the file.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
    // The broken document is not applied at all; the other one is.
    EXPECT_EQ(ModeIds().size(), c.master ? 0u : 2u);
    // The reverse holds for user data: 42 comes from an intact document, 0 from the constructor
    // when that document is the broken one.
    EXPECT_EQ(Data::Get<Blocks::UserBlocks>()->totalScore, c.master ? 42 : 0);
    // Marked even so: a later start must not overwrite this run's progress.
    EXPECT_EQ(storage->GetString("UserInit", ""), R"({"isInited":true})");
}

// The record that does not fit is valid JSON with an unknown Shape, so it fails on reading the
// record and not on parsing the file.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenDocumentTest,
                         ::testing::Values(DocumentCase{"MasterMissing", true, std::nullopt},
                                           DocumentCase{"MasterNotJson", true, "{\"MasterAds\":"},
                                           DocumentCase{"MasterRecordDoesNotFit", true,
                                                        R"({"Blocks_MasterMode":[{"id":"a","Shape":"ROUND"}]})"},
                                           DocumentCase{"UserMissing", false, std::nullopt},
                                           DocumentCase{"UserNotAnObject", false, "[]"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace LoadingTest
