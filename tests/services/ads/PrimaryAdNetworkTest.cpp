/*
 * Tests the ad adapter over the house-ads SDK, which works on its own thread, with a fake
 * presenter in place of the screen. A request becomes a card in the presenter, the test runs that
 * card's callbacks, and the result reaches the game when a later frame calls Update() through the
 * fixture's hook. That is why the tests step frames until a state holds. Loading needs Init(), the
 * cloud flag and a presenter.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "data/Data.h"
#include "Stepping.h"
#include "engine/FrameLoop.h"
#include "services/ads/HouseAdsSdk.h"
#include "services/ads/PrimaryAdNetwork.h"

namespace ServicesTest {
namespace {

using namespace Fundamental::Ads;

// Cards as the player would see them: the test closes them, watched or not.
struct FakePresenter : IAdPresenter {
    struct Card {
        HouseAd ad;
        std::function<void()> rewarded;
        std::function<void()> closed;
    };
    void ShowInterstitialCard(const HouseAd& ad, std::function<void()> closed) override {
        interstitials.push_back({ad, {}, std::move(closed)});
    }
    void ShowRewardedCard(std::function<void()> rewarded, std::function<void()> closed) override {
        videos.push_back({{}, std::move(rewarded), std::move(closed)});
    }
    // Reward before close is the order for a video seen to its end; running `closed` alone means
    // it was left early. at() throws if no such card was shown.
    void Watch(size_t i) {
        videos.at(i).rewarded();
        videos.at(i).closed();
    }
    std::vector<Card> interstitials;
    std::vector<Card> videos;
};

class PrimaryAdNetworkTest : public testing::Test {
protected:
    PrimaryAdNetworkTest() {
        Fundamental::Data::Reset();
        Fundamental::Data::Load("Fundamental_Ads_MasterPrimaryAds",
                                R"({"appId":"a","adunitInterstitial":"int-1","adunitRewarded":"rew-1"})");
        sdk.SetPresenter(&presenter);
        // The adapter reads `cloud` through a function, so a test can turn the services on after
        // Init().
        network = std::make_unique<PrimaryAdNetwork>("house", sdk, loop.Routines(), [this] { return cloud; });
        hook = loop.AddFrameHook([this] {
            // One test destroys the adapter and goes on stepping frames, so the hook has to check
            // for it.
            if (network) network->Update();
        });
    }
    ~PrimaryAdNetworkTest() override {
        network.reset();
        Fundamental::Data::Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.Step(1 / 60.f);
    }
    // Steps frames until `done` holds; the SDK's thread answers in its own time.
    bool Until(const std::function<bool()>& done) { return BrixoTest::StepUntilReal(loop, done); }
    // Everything the SDK's thread was asked to do so far has run and its
    // answers have reached the frame: a load that should not have started
    // would be ready by now.
    void DrainSdk() {
        // Atomic because the SDK's thread writes it while this thread reads it.
        std::atomic<bool> drained = false;
        sdk.Post([&drained] { drained = true; });
        ASSERT_TRUE(Until([&drained] { return drained.load(); }));
        Frames(2);
    }
    void StartReady() {
        cloud = true;
        network->Init();
        ASSERT_TRUE(Until([this] { return network->RewardedReady() && network->InterstitialReady(); }));
    }

    bool cloud = false;
    Engine::FrameLoop loop;
    FakePresenter presenter;
    HouseAdsSdk sdk{{{"Try Bomb", "Clear the bombs before they blow."}, {"Tip", "Corners first."}}};
    std::unique_ptr<PrimaryAdNetwork> network;
    Engine::FrameLoop::HookId hook = 0;
    int rewards = 0, closes = 0;
    Rewarded Counting() {
        return {[this] { ++rewards; }, [this] { ++closes; }};
    }
};

TEST_F(PrimaryAdNetworkTest, NothingLoadsUntilTheCloudServicesAreAvailable) {
    network->Init();
    Frames(30);
    DrainSdk();
    EXPECT_FALSE(network->RewardedReady());
    EXPECT_FALSE(network->InterstitialReady());
    network->Rewarded(Counting());
    EXPECT_TRUE(presenter.videos.empty());
    // Init() is not called again: the adapter must notice the change by itself.
    cloud = true;
    EXPECT_TRUE(Until([this] { return network->RewardedReady() && network->InterstitialReady(); }));
}

TEST_F(PrimaryAdNetworkTest, AVideoWatchedToItsEndRewardsOnlyAndOneClosedEarlyClosesOnly) {
    StartReady();
    network->Rewarded(Counting());
    ASSERT_EQ(presenter.videos.size(), 1u);
    EXPECT_FALSE(network->RewardedReady()) << "a video is shown once";
    presenter.Watch(0);
    // Either callback ends this wait, so a wrong one shows up in the exact counts below. The extra
    // frames give a late second callback time to arrive.
    ASSERT_TRUE(Until([this] { return rewards + closes > 0; }));
    Frames(5);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 0) << "the close after a reward finds no request";

    // The next one loads two seconds later.
    ASSERT_TRUE(Until([this] { return network->RewardedReady(); }));
    network->Rewarded(Counting());
    ASSERT_EQ(presenter.videos.size(), 2u);
    presenter.videos[1].closed();
    ASSERT_TRUE(Until([this] { return closes > 0; }));
    Frames(5);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
}

// There is one slot for the waiting request. The first call shows the video; the second finds none
// ready but still takes the slot, so the reward of that video goes to the second caller and the
// first hears nothing.
TEST_F(PrimaryAdNetworkTest, ANewerRequestReplacesTheOneWaiting) {
    StartReady();
    int firstRan = 0;
    network->Rewarded({[&firstRan] { ++firstRan; }, [&firstRan] { ++firstRan; }});
    network->Rewarded(Counting());  // not ready any more: kept, nothing shown
    ASSERT_EQ(presenter.videos.size(), 1u);
    presenter.Watch(0);
    ASSERT_TRUE(Until([this] { return rewards > 0; }));
    EXPECT_EQ(firstRan, 0);
}

TEST_F(PrimaryAdNetworkTest, AClosedInterstitialHandsBackAndReloads) {
    StartReady();
    bool closed = false;
    network->Interstitial({"finish_home", [&closed] { closed = true; }});
    ASSERT_EQ(presenter.interstitials.size(), 1u);
    EXPECT_EQ(presenter.interstitials[0].ad.title, "Try Bomb");
    EXPECT_FALSE(network->InterstitialReady());
    presenter.interstitials[0].closed();
    ASSERT_TRUE(Until([&closed] { return closed; }));
    ASSERT_TRUE(Until([this] { return network->InterstitialReady(); }));
    network->Interstitial({"finish_home", {}});
    ASSERT_EQ(presenter.interstitials.size(), 2u);
    EXPECT_EQ(presenter.interstitials[1].ad.title, "Tip") << "cards take turns";
}

// The 180 frames are three seconds of game time in which no load may succeed. Init() runs only
// once, so becoming ready later proves that the adapter tries again by itself.
TEST_F(PrimaryAdNetworkTest, FailedLoadsAreRetriedUntilACardCanBeShown) {
    sdk.SetPresenter(nullptr);
    cloud = true;
    network->Init();
    Frames(3 * 60);
    DrainSdk();
    EXPECT_FALSE(network->RewardedReady());
    sdk.SetPresenter(&presenter);
    EXPECT_TRUE(Until([this] { return network->RewardedReady() && network->InterstitialReady(); }));
}

// The presenter still holds callbacks made for the destroyed adapter. Running them must neither
// reach it nor call the game's own callbacks, so both counters stay 0.
TEST_F(PrimaryAdNetworkTest, ACardClosedAfterTheAdapterHasGoneIsHarmless) {
    StartReady();
    network->Rewarded(Counting());
    network->Interstitial({"menu_home", [this] { ++closes; }});
    network.reset();
    presenter.Watch(0);
    presenter.interstitials.at(0).closed();
    Frames(3);
    EXPECT_EQ(rewards + closes, 0);
}

// One frame's Update() runs all three. The exception from the second is contained there, so the
// third still runs and the result is 1, 3.
TEST_F(PrimaryAdNetworkTest, QueuedActionsRunOnTheMainThreadInOrderDespiteAFailure) {
    std::vector<int> ran;
    std::thread other([this, &ran] {
        network->QueueOnMainThread([&ran] { ran.push_back(1); });
        network->QueueOnMainThread([] { throw std::runtime_error("bad callback"); });
        network->QueueOnMainThread([&ran] { ran.push_back(3); });
    });
    other.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs on the SDK's thread";
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace ServicesTest
