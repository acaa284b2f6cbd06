/*
 * Checks which ad requests reach a network, using a fixture with two fake networks, a movable
 * clock and a list of logged events. A request names a placement; its settings, the grace days and
 * the networks' readiness decide whether it can be shown, and a counter for each placement decides
 * on which trigger. The table takes these rules one at a time, and the single tests cover what
 * lasts between calls: counters, saved totals, milestones, network order and sessions. Placement
 * and user data live in a shared store, which a test built without the fixture has to reset
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AdsFixtures.h"
#include "engine/LogCapture.h"

namespace ServicesTest {
namespace {

using BrixoTest::AdsFixture;

// Compares whole texts, not parts of them, so an expected line must be complete. The local copy
// keeps the search result and end() on the same list.
bool Logged(const Engine::LogCapture& log, const std::string& text) {
    const auto texts = log.Texts();
    return std::ranges::find(texts, text) != texts.end();
}

// Rows are filled by position, so a field added in the middle shifts the values after it.
// `triggers` holds the requests in order, and `shown` those that must reach the network, repeats
// included.
struct InterstitialCase {
    const char* name;
    const char* masterAds;
    const char* placements;
    double daysSinceFirstOpen;
    bool ready;
    std::vector<std::string> triggers;
    std::vector<std::string> shown;
    const char* logLine;  // one of the lines this case must log; "" for none
};

// GoogleTest finds this by argument-dependent lookup and prints the name when a case fails;
// without it the row would appear as raw bytes. It has to stay in the namespace of
// InterstitialCase.
void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.name; }

// The adjacent literals join into one JSON array. The disabled entry has interval 1, so only its
// flag can hold it back, and the entry with interval 0 must behave as if it had 1.
const char* EVERY_PLACEMENT = R"([{"id":"finish_home","enable":true,"interval":1},)"
                              R"({"id":"finish_reset","enable":true,"interval":2},)"
                              R"({"id":"menu_resume","enable":true,"interval":3},)"
                              R"({"id":"clean_line","enable":false,"interval":1},)"
                              R"({"id":"play_block","enable":true,"interval":0}])";

class InterstitialRules : public testing::TestWithParam<InterstitialCase> {};

// Three results must agree: the cards shown, the user's count and the callbacks run at once. For
// seven menu_resume triggers at interval 3, the third and sixth are shown, the count is 2 and five
// callbacks have run.
TEST_P(InterstitialRules, ShowOnlyWhatThePlacementAllows) {
    const InterstitialCase& c = GetParam();
    AdsFixture f(c.masterAds, c.placements);
    f.primary->interstitialReady = c.ready;
    f.AfterDays(c.daysSinceFirstOpen);
    Engine::LogCapture log;
    int done = 0;
    for (const std::string& placement : c.triggers) f.ads->Interstitial(placement, [&done] { ++done; });
    EXPECT_EQ(f.primary->shown, c.shown);
    EXPECT_EQ(f.User().interstitialCount_V2, static_cast<int>(c.shown.size()));
    // The fake never closes its cards, so only the requests that showed nothing are done.
    EXPECT_EQ(done, static_cast<int>(c.triggers.size() - c.shown.size()));
    // This reads the first character, so the field must point at a string, even an empty one, and
    // not be null.
    if (*c.logLine) {
        EXPECT_TRUE(Logged(log, c.logLine)) << c.logLine;
    }
}

// The rows at 1.99 and 2.0 days pin the edge of the grace time: less than the setting blocks,
// equal to it already shows. In PlacementsCountApart two placements take turns; finish_reset
// reaches its 2 and shows, while menu_resume stands at 2 of 3. The name of a row becomes part of
// the test name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, InterstitialRules,
                         testing::Values(InterstitialCase{"EveryTrigger",
                                                          R"({"NoneInterstitial":0})",
                                                          EVERY_PLACEMENT,
                                                          0,
                                                          true,
                                                          {"finish_home", "finish_home"},
                                                          {"finish_home", "finish_home"},
                                                          "Placement finish_home Show"},
                                         InterstitialCase{"EveryThird",
                                                          R"({"NoneInterstitial":0})",
                                                          EVERY_PLACEMENT,
                                                          0,
                                                          true,
                                                          std::vector<std::string>(7, "menu_resume"),
                                                          {"menu_resume", "menu_resume"},
                                                          ""},
                                         InterstitialCase{
                                             "PlacementsCountApart",
                                             R"({"NoneInterstitial":0})",
                                             EVERY_PLACEMENT,
                                             0,
                                             true,
                                             {"finish_reset", "menu_resume", "finish_reset", "menu_resume"},
                                             {"finish_reset"},
                                             ""},
                                         InterstitialCase{"ZeroIntervalIsEveryTrigger",
                                                          R"({"NoneInterstitial":0})",
                                                          EVERY_PLACEMENT,
                                                          0,
                                                          true,
                                                          {"play_block", "play_block"},
                                                          {"play_block", "play_block"},
                                                          ""},
                                         InterstitialCase{"Disabled",
                                                          R"({"NoneInterstitial":0})",
                                                          EVERY_PLACEMENT,
                                                          0,
                                                          true,
                                                          {"clean_line", "clean_line"},
                                                          {},
                                                          "Placement clean_line disable setting"},
                                         InterstitialCase{"Unknown",
                                                          R"({"NoneInterstitial":0})",
                                                          EVERY_PLACEMENT,
                                                          0,
                                                          true,
                                                          {"lobby"},
                                                          {},
                                                          "Placement lobby not found in setting"},
                                         InterstitialCase{"WithinGraceDays",
                                                          R"({"NoneInterstitial":2})",
                                                          EVERY_PLACEMENT,
                                                          1.99,
                                                          true,
                                                          {"finish_home"},
                                                          {},
                                                          "None Interstitial"},
                                         InterstitialCase{"GraceDaysOver",
                                                          R"({"NoneInterstitial":2})",
                                                          EVERY_PLACEMENT,
                                                          2.0,
                                                          true,
                                                          {"finish_home"},
                                                          {"finish_home"},
                                                          ""},
                                         InterstitialCase{"NoNetworkReady",
                                                          R"({"NoneInterstitial":0})",
                                                          EVERY_PLACEMENT,
                                                          0,
                                                          false,
                                                          {"finish_home"},
                                                          {},
                                                          "Ads not ready"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two refused triggers come first, one for each reason, and the next two count as 1 and 2. If even
// one refused trigger were counted, the card would appear by the fourth request and the emptiness
// check would fail.
TEST(AdsTest, CountersDoNotAdvanceWhileNothingCanShow) {
    // During the grace days, and while no network is ready, the third
    // trigger is still the first that counts.
    AdsFixture f(R"({"NoneInterstitial":1})", R"([{"id":"menu_resume","enable":true,"interval":3}])");
    f.ads->Interstitial("menu_resume");
    f.AfterDays(1);
    f.primary->interstitialReady = false;
    f.ads->Interstitial("menu_resume");
    f.primary->interstitialReady = true;
    f.ads->Interstitial("menu_resume");
    f.ads->Interstitial("menu_resume");
    EXPECT_TRUE(f.primary->shown.empty());
    f.ads->Interstitial("menu_resume");
    EXPECT_EQ(f.primary->shown.size(), 1u);
}

// The service's list can lag behind the master data. A request for an id that has a record but is
// not in the list adds the placement on the spot, and that same request already counts as 1 of 2.
TEST(AdsTest, PlacementWithRecordButNotBuiltIsAddedAndCountsFromZero) {
    AdsFixture f;
    Fundamental::Data::Load(
        "MasterPlacementAds",
        R"([{"id":"finish_home","enable":true,"interval":1},{"id":"late","enable":true,"interval":2}])");
    ASSERT_EQ(f.ads->Find("late"), nullptr);
    f.ads->Interstitial("late");
    ASSERT_NE(f.ads->Find("late"), nullptr);
    EXPECT_EQ(f.ads->Find("late")->Count(), 1);
    f.ads->Interstitial("late");
    EXPECT_EQ(f.primary->shown, std::vector<std::string>{"late"});
}

// Each shown ad is reported, and a milestone follows when the number of ads shown before it is in
// eventCounts. With [0,2] that is the first and the third interstitial. Two videos reach only
// reward_video_0, since the 2 would come with the third; the two kinds are counted apart.
TEST(AdsTest, ShownAdsAreCountedSavedAndReachTheirMilestones) {
    AdsFixture f(R"({"NoneInterstitial":0,"eventCounts":[0,2]})");
    for (int i = 0; i < 4; ++i) f.ads->Interstitial("finish_home");
    for (int i = 0; i < 2; ++i) f.ads->Rewarded({});
    EXPECT_EQ(f.events, (std::vector<std::string>{
                            "a event interstitial network=house placement=finish_home",
                            "a event interstitial_0",
                            "a event interstitial network=house placement=finish_home",
                            "a event interstitial network=house placement=finish_home",
                            "a event interstitial_2",
                            "a event interstitial network=house placement=finish_home",
                            "a event rewarded_video network=house",
                            "a event reward_video_0",
                            "a event rewarded_video network=house",
                        }));
    // What the store keeps, not only the live record.
    const std::string stored = Fundamental::Data::Storage().GetString("Fundamental_Ads_UserAds", "");
    // The search is on plain text, so it depends on the stored JSON having no space after the
    // colon.
    EXPECT_NE(stored.find("\"interstitialCount_V2\":4"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"rewardVideoCount\":2"), std::string::npos) << stored;
}

// The choice is made anew for each request, so the first network takes over again as soon as it is
// ready.
TEST(AdsTest, RequestsGoToTheFirstReadyNetwork) {
    AdsFixture f;
    f.primary->interstitialReady = false;
    f.primary->rewardedReady = false;
    EXPECT_FALSE(f.ads->InterstitialReady());
    EXPECT_FALSE(f.ads->RewardedReady());
    bool rewarded = false;
    // Both callbacks set the same flag: when no network can take a video, neither may run. A
    // refused interstitial differs, as its callback does run.
    f.ads->Rewarded({[&rewarded] { rewarded = true; }, [&rewarded] { rewarded = true; }});
    EXPECT_EQ(f.primary->rewardedShown + f.secondary->rewardedShown, 0);
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(f.events.empty());

    f.secondary->rewardedReady = true;
    f.secondary->interstitialReady = true;
    EXPECT_TRUE(f.ads->RewardedReady());
    f.ads->Rewarded({});
    f.ads->Interstitial("finish_home");
    EXPECT_EQ(f.secondary->rewardedShown, 1);
    EXPECT_EQ(f.secondary->shown.size(), 1u);
    EXPECT_EQ(f.events.front(), "a event rewarded_video network=other");
    f.primary->rewardedReady = true;
    f.ads->Rewarded({});
    EXPECT_EQ(f.primary->rewardedShown, 1);
    EXPECT_EQ(f.secondary->rewardedShown, 1);
}

// Loading the master data starts a session, and the fixture has already done so once. Another load
// raises the count and initialises the networks again, but must keep the first open, or the grace
// days would begin anew.
TEST(AdsTest, SessionsSetTheFirstOpenOnce) {
    AdsFixture f;
    EXPECT_EQ(f.User().firstOpen, AdsFixture::START);
    EXPECT_EQ(f.User().sessionCount, 1);
    f.AfterDays(3);
    f.ads->OnLoadMasterData();
    EXPECT_EQ(f.User().firstOpen, AdsFixture::START);
    EXPECT_EQ(f.User().sessionCount, 2);
    EXPECT_EQ(f.primary->inits, 2);
}

// The condition is asked again as frames pass. Five frames with false leave the list empty, and
// the first frame after it turns true builds the placement and opens the session.
TEST(AdsTest, StartWaitsForTheStoreThenBuildsPlacements) {
    // There is no fixture here, so data left by earlier tests is cleared by hand before the
    // placement is loaded.
    Fundamental::Data::Reset();
    Fundamental::Data::Load("MasterPlacementAds", R"([{"id":"a","enable":true,"interval":1}])");
    Engine::FrameLoop loop;
    Fundamental::Ads::Ads ads(loop, nullptr, [] { return AdsFixture::START; });
    bool loaded = false;
    ads.Start([&loaded] { return loaded; });
    for (int i = 0; i < 5; ++i) loop.Step(1 / 60.f);
    EXPECT_TRUE(ads.placements.empty());
    loaded = true;
    loop.Step(1 / 60.f);
    ASSERT_EQ(ads.placements.size(), 1u);
    EXPECT_EQ(ads.placements[0]->Id(), "a");
    EXPECT_EQ(Fundamental::Data::Get<Fundamental::Ads::UserAds>()->sessionCount, 1);
    Fundamental::Data::Reset();
}

}  // namespace
}  // namespace ServicesTest
