/*
 * Checks when a player is asked for a rating and what becomes of the answers. The table tests call
 * UserRateMeLog directly on records loaded into the global Data store. The flow tests drive
 * RateMeSystem through the GUI fixture, pressing buttons or the back key, then read the player's
 * record, the analytics events and the recorded launches. The store is shared by the whole
 * process, so records are loaded before use and the flow fixture clears them when it goes. Time is
 * a plain number that the tests move by hand.
 */
#include <gtest/gtest.h>

#include "../gui/GuiFixture.h"
#include "analytics/AnalyticsFixtures.h"
#include "data/Data.h"
#include "engine/AppPause.h"
#include "gui/widgets/UrlOpener.h"
#include "services/LocalTicks.h"
#include "services/analytics/Analytics.h"
#include "services/rateme/EnjoyingDialog.h"
#include "services/rateme/RateMeDialog.h"
#include "services/rateme/RateMeSystem.h"
#include "services/rateme/UserRateMeLog.h"

namespace ServicesTest {
namespace {

using namespace Blocks;
using Fundamental::LocalTicks;

constexpr int64_t DAY = LocalTicks::PER_DAY;
// A fixed start in LocalTicks units. The cases are offsets from it, so T0 + DAY - 1 is one tick
// short of a full day.
constexpr int64_t T0 = 638'000'000'000'000'000;

// Resets the store first, so that no answer from an earlier case survives, then loads the settings
// and the player's record. The settings hold the limits the cases probe: a score of 1000, one day
// between questions, and a minTime of 5.0 that the absences of 2 and 6 seconds fall on either side
// of.
void LoadRateMe(const char* user = "{}") {
    Fundamental::Data::Reset();
    Fundamental::Data::Load("Blocks_MasterRateMe",
                            R"({"score":1000,"UrlAndroid":"https://store.brixo.net/brixo","minTime":5.0,"nextDay":1})");
    Fundamental::Data::Load("Blocks_UserRateMe", user);
}

struct AskCase {
    const char* name;
    const char* user;  // the stored record
    // The version running now, which is weighed against LastVersion in the record.
    const char* appVersion;
    int score;
    // In ticks, counted from LastAppear, which the test sets to T0.
    int64_t sinceLastAnswer;
    bool asked;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AskCase. Failures then print the case's name instead of its raw bytes.
void PrintTo(const AskCase& c, std::ostream* os) { *os << c.name; }

class WhenToAsk : public testing::TestWithParam<AskCase> {};

TEST_P(WhenToAsk, FollowsVersionScoreAnswersAndDays) {
    const AskCase& c = GetParam();
    LoadRateMe(c.user);
    // The JSON records leave LastAppear out, so it is set on the live record after loading and
    // before the question is asked.
    Fundamental::Data::Get<UserRateMe>()->LastAppear = T0;
    EXPECT_EQ(UserRateMeLog::IsNeedShowEnjoying(c.score, c.appVersion, T0 + c.sinceLastAnswer), c.asked);
}

// Pairs of rows sit on either side of a limit. A score of 1000 asks and 999 does not; 1.4.5 counts
// as the same version as 1.4.0, while 1.5.0 is a new one; "Later" refuses at DAY - 1 and asks at
// DAY, even with a score of 0. The last argument turns each name into part of the test's name, so
// names must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, WhenToAsk,
    testing::Values(
        AskCase{"NewPlayerGoodGame", "{}", "1.4.0", 1000, 0, true},
        AskCase{"NewPlayerWeakGame", "{}", "1.4.0", 999, 0, false},
        AskCase{"NotSoGreatSameMinor", R"({"LastVersion":"1.4.0","UserEnjoying":"NotSoGreate"})", "1.4.5", 5000,
                30 * DAY, false},
        AskCase{"NotSoGreatNewMinor", R"({"LastVersion":"1.4.0","UserEnjoying":"NotSoGreate"})", "1.5.0", 1000, 0,
                true},
        AskCase{"NewMinorWeakGame", R"({"LastVersion":"1.4.0","UserEnjoying":"NotSoGreate"})", "1.5.0", 10, 0, false},
        AskCase{"RatedSameVersion", R"({"LastVersion":"1.4.0","UserEnjoying":"Greate","UserAction":"Rate"})", "1.4.0",
                5000, 90 * DAY, false},
        AskCase{"NoThanksSameVersion", R"({"LastVersion":"1.4.0","UserEnjoying":"Greate","UserAction":"NoThanks"})",
                "1.4.9", 5000, 90 * DAY, false},
        AskCase{"LaterWithinADay", R"({"LastVersion":"1.4.0","UserEnjoying":"Greate","UserAction":"Later"})", "1.4.0",
                5000, DAY - 1, false},
        AskCase{"LaterAfterADay", R"({"LastVersion":"1.4.0","UserEnjoying":"Greate","UserAction":"Later"})", "1.4.0", 0,
                DAY, true},
        AskCase{"GreatButNoChoiceYet", R"({"LastVersion":"1.4.0","UserEnjoying":"Greate","UserAction":"None"})",
                "1.4.0", 0, DAY, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The result is the text before the second dot. "1.4" has no second dot and stays whole, while "7"
// has no dot at all and gives an empty string.
TEST(UserRateMeLogTest, SplitVersionKeepsMajorAndMinor) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.4.2", "1.4"}, {"1.4", "1.4"}, {"2.10.0.7", "2.10"}, {"", ""}, {"7", ""}};
    for (const auto& [version, split] : cases) EXPECT_EQ(UserRateMeLog::SplitVersion(version), split) << version;
}

// The dialogs over the real window framework, with a clock, the pause
// notices and a URL opener that records instead of launching.
// Outlives the dialogs, which stop listening to it when they go, as the
// app's own notice outlives its windows.
struct PauseNotice {
    Engine::AppPause pause;
};

// Bases are built in the order listed and destroyed in reverse, after the members. PauseNotice
// must therefore stay first: it is then the last to go, after GuiFixture.
struct RateMeFlow : PauseNotice, testing::Test, Fundamental::GUI::GuiFixture {
    // The body runs once all members are built, so it may use events, system and opener although
    // they are declared further down. The objects bound in the container and the two templates
    // must be in place before a test shows a dialog.
    RateMeFlow() {
        LoadRateMe();
        // The backend is named "a" and writes into events, which is why the expected entries begin
        // with "a event".
        analytics.analytises.push_back(std::make_unique<BrixoTest::RecordingBackend>("a", events));
        container.Bind(system);
        container.Bind(pause);
        container.Bind(opener);
        templates.Register(Fundamental::GUI::Resources::FindMeta<Fundamental::GUI::EnjoyingDialogBase>().path,
                           [this] { return EnjoyingDialog::MakeTemplate(loop.Tweens(), {}); });
        templates.Register(Fundamental::GUI::Resources::FindMeta<Fundamental::GUI::RateMeDialogBase>().path,
                           [this] { return RateMeDialog::MakeTemplate(loop.Tweens(), {}); });
    }
    ~RateMeFlow() override { Fundamental::Data::Reset(); }

    // Throws when the button is not there, so the test fails with the missing name and callers can
    // use the reference without a check.
    Engine::Button& ButtonOf(Fundamental::GUI::Window& window, const char* name) {
        auto* button = window.GetNode().FindAs<Engine::Button>(name);
        if (!button) throw std::runtime_error(std::string("no button ") + name);
        return *button;
    }
    // The dialog of registered class R (our class W) once it is up.
    template <class R, class W>
    W* Shown() {
        // Waits for both the builder and its window, lets the GUI settle, and only then looks the
        // dialog up again, since it may have changed meanwhile. The result is null when the dialog
        // is gone or its window is not a W.
        StepUntil([this] { return gui.Showing<R>() && gui.Showing<R>()->Window(); });
        Settle();
        auto builder = gui.Showing<R>();
        return builder ? dynamic_cast<W*>(builder->Window()) : nullptr;
    }
    // Fetched anew on each call, because LoadRateMe resets the store and a reference kept from
    // before could be stale.
    UserRateMe& User() { return *Fundamental::Data::Get<UserRateMe>(); }
    // Reads the saved text and not the live record, so a check on it shows that the answer was
    // really stored.
    std::string Stored() { return Fundamental::Data::Storage().GetString("Blocks_UserRateMe", ""); }

    int64_t now = T0;
    std::vector<std::string> events;
    Fundamental::Analytics analytics;
    // The clock reads now at each call, so assigning to now moves time for the system at once. The
    // address of analytics is passed in, so that member is declared before this one.
    RateMeSystem system{gui, &analytics, "1.4.0", [this] { return now; }};
    std::vector<std::vector<std::string>> launched;
    // Returning true reports a successful launch although nothing is started.
    Fundamental::GUI::UrlOpener opener{[this](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    }};
    int completed = 0;
};

TEST_F(RateMeFlow, NotGreatOrTheBackKeyEndsTheFlowForThisVersion) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "button");
        LoadRateMe();
        events.clear();
        system.ShowEnjoying([this] { ++completed; });
        auto* dialog = Shown<Fundamental::GUI::EnjoyingDialogBase, EnjoyingDialog>();
        ASSERT_NE(dialog, nullptr);
        if (backKey) {
            TapBack();
        } else {
            Click(ButtonOf(*dialog, "BtnNotGreate"));
        }
        Settle();
        EXPECT_EQ(gui.Showing<Fundamental::GUI::EnjoyingDialogBase>(), nullptr);
        EXPECT_EQ(gui.Showing<Fundamental::GUI::RateMeDialogBase>(), nullptr);
        EXPECT_EQ(events, std::vector<std::string>{"a event enjoying value=Not So Greate"});
        EXPECT_EQ(User().UserEnjoying, UserEnjoying::NotSoGreate);
        EXPECT_NE(Stored().find("\"LastVersion\":\"1.4.0\""), std::string::npos) << Stored();
        // 99999 is far above the limit of 1000, so the refusal can only come from the answer kept
        // for this version.
        EXPECT_FALSE(system.IsNeedShowEnjoying(99999));
    }
    // The counter is not reset inside the loop, so 2 stands for one completion per way of closing.
    EXPECT_EQ(completed, 2);
}

TEST_F(RateMeFlow, GreatLeadsToTheRatingDialogWhoseAnswersAreKept) {
    const struct {
        const char* button;  // "" for the back key
        UserAction action;
        const char* logged;
        bool askedAgainNextDay;
    } cases[] = {{"BtnLater", UserAction::Later, "Later", true},
                 {"", UserAction::Later, "Later", true},
                 {"BtnNoThanks", UserAction::NoThanks, "NoThanks", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.button ? c.button : "back key");
        LoadRateMe();
        events.clear();
        completed = 0;
        system.ShowEnjoying([this] { ++completed; });
        Click(ButtonOf(*Shown<Fundamental::GUI::EnjoyingDialogBase, EnjoyingDialog>(), "BtnGreate"));
        auto* rating = Shown<Fundamental::GUI::RateMeDialogBase, RateMeDialog>();
        ASSERT_NE(rating, nullptr) << "the rating dialog follows once the question has gone";
        // Completion belongs to the end of the whole flow, so the callback must not have run while
        // the second dialog is still up.
        EXPECT_EQ(completed, 0);
        if (*c.button) {
            Click(ButtonOf(*rating, c.button));
        } else {
            TapBack();
        }
        Settle();
        EXPECT_EQ(gui.Showing<Fundamental::GUI::RateMeDialogBase>(), nullptr);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(events, (std::vector<std::string>{"a event enjoying value=Greate",
                                                    std::string("a event rate_me value=") + c.logged}));
        EXPECT_EQ(User().UserAction, c.action);
        EXPECT_EQ(User().UserEnjoying, UserEnjoying::Greate);
        // One day later and with a score of 0, only a "Later" answer can bring the question back.
        // The clock then returns to T0 for the next case.
        now = T0 + DAY;
        EXPECT_EQ(system.IsNeedShowEnjoying(0), c.askedAgainNextDay);
        now = T0;
    }
}

TEST_F(RateMeFlow, WithoutARealStorePageNothingAsksForARating) {
    ASSERT_TRUE(Blocks::RateMeSystem::HasStorePage());
    // The same call says yes with the loaded address, so the refusals below come from the changed
    // address alone.
    ASSERT_TRUE(system.IsNeedShowEnjoying(100000));
    for (const char* placeholder : {"https://brixo.example/rate", "", "http://localhost/rate"}) {
        Fundamental::Data::Get<Blocks::MasterRateMe>()->UrlAndroid = placeholder;
        EXPECT_FALSE(Blocks::RateMeSystem::HasStorePage()) << placeholder;
        EXPECT_FALSE(system.IsNeedShowEnjoying(100000)) << placeholder;
    }
}

TEST_F(RateMeFlow, RatingOpensTheStoreAndClosesOnlyWhenThePlayerStayedAway) {
    system.ShowRateMeDialog();
    auto* rating = Shown<Fundamental::GUI::RateMeDialogBase, RateMeDialog>();
    ASSERT_NE(rating, nullptr);
    Click(ButtonOf(*rating, "BtnRate"));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].back(), "https://store.brixo.net/brixo");
    // The answer is stored as Rate at the click, before it is known how long the player stays
    // away; the short absence below turns it into Later.
    EXPECT_EQ(User().UserAction, UserAction::Rate);

    // Back after two seconds: not rated for real; the dialog waits on.
    pause.SetPaused(true);
    now += 2 * LocalTicks::PER_SECOND;
    pause.SetPaused(false);
    Settle();
    ASSERT_NE(gui.Showing<Fundamental::GUI::RateMeDialogBase>(), nullptr);
    EXPECT_EQ(User().UserAction, UserAction::Later);
    EXPECT_EQ(events.back(), "a event rate_me value=Later");

    // Away long enough the next time: done.
    pause.SetPaused(true);
    // Six seconds exceed the minTime of 5.0. BtnRate is not pressed again: the link followed
    // earlier still counts for this absence.
    now += 6 * LocalTicks::PER_SECOND;
    pause.SetPaused(false);
    Settle();
    EXPECT_EQ(gui.Showing<Fundamental::GUI::RateMeDialogBase>(), nullptr);
    EXPECT_EQ(events.size(), 2u) << "coming back counts nothing more";
}

TEST_F(RateMeFlow, APauseWithoutFollowingTheLinkClosesNothing) {
    system.ShowRateMeDialog();
    RateMeDialog* shown = Shown<Fundamental::GUI::RateMeDialogBase, RateMeDialog>();
    ASSERT_NE(shown, nullptr);
    pause.SetPaused(true);
    // A minute is well past minTime, so the dialog stays only because BtnRate was never pressed.
    now += 60 * LocalTicks::PER_SECOND;
    pause.SetPaused(false);
    Settle();
    EXPECT_NE(gui.Showing<Fundamental::GUI::RateMeDialogBase>(), nullptr);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace ServicesTest
