/*
 * Sets up the ad service for tests: a global data store filled with given settings, two fake
 * networks in a fixed order, recorded analytics events and a clock moved by hand. AdsFixture loads
 * the data, adds the networks and then calls OnLoadMasterData, which counts the first session.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/records/AdsRecords.h"
#include "engine/FrameLoop.h"
#include "services/ads/Ads.h"
#include "services/LocalTicks.h"
#include "services/analytics/Analytics.h"
#include "analytics/AnalyticsFixtures.h"

namespace BrixoTest {

// A network whose readiness the test sets and which records what it shows.
class FakeNetwork : public Fundamental::Ads::AdNetwork {
public:
    using AdNetwork::AdNetwork;
    bool InterstitialReady() override { return interstitialReady; }
    bool RewardedReady() override { return rewardedReady; }
    // Only records the request and calls nothing back, so the ad is never reported as closed.
    void Interstitial(const Fundamental::Ads::Interstitial& interstitial) override {
        shown.push_back(interstitial.placement);
        lastInterstitial = interstitial;
    }
    void Rewarded(const Fundamental::Ads::Rewarded& rewarded) override {
        ++rewardedShown;
        lastRewarded = rewarded;
    }
    void Init() override { ++inits; }

    bool interstitialReady = true;
    bool rewardedReady = true;
    std::vector<std::string> shown;
    Fundamental::Ads::Interstitial lastInterstitial;
    Fundamental::Ads::Rewarded lastRewarded;
    int rewardedShown = 0;
    int inits = 0;
};

// A store with the given ad settings, an Ads over fake networks, and a
// clock the test moves. The first start is at `start`.
struct AdsFixture {
    static constexpr int64_t START = 638'000'000'000'000'000;

    explicit AdsFixture(const std::string& masterAds = R"({"NoneInterstitial":0,"eventCounts":[]})",
                        const std::string& placements = R"([{"id":"finish_home","enable":true,"interval":1}])") {
        // The store is global, so whatever an earlier test left is cleared before loading.
        Fundamental::Data::Reset();
        Fundamental::Data::Load("MasterAds", masterAds);
        Fundamental::Data::Load("MasterPlacementAds", placements);
        analytics.analytises.push_back(std::make_unique<RecordingBackend>("a", events));
        // The clock captures this, so a fixture must stay where it was built.
        ads = std::make_unique<Fundamental::Ads::Ads>(loop, &analytics, [this] { return now; });
        auto first = std::make_unique<FakeNetwork>("house");
        auto second = std::make_unique<FakeNetwork>("other");
        // Taken before the networks are moved into ads, which owns them from then on.
        primary = first.get();
        secondary = second.get();
        ads->AdNetworks.push_back(std::move(first));
        ads->AdNetworks.push_back(std::move(second));
        secondary->interstitialReady = false;
        secondary->rewardedReady = false;
        // Comes last, because it also calls Init on the networks in the list.
        ads->OnLoadMasterData();
    }
    ~AdsFixture() { Fundamental::Data::Reset(); }

    Fundamental::Ads::UserAds& User() { return *Fundamental::Data::Get<Fundamental::Ads::UserAds>(); }
    // Counts from START, not from now: AfterDays(1) and then AfterDays(3) gives day 3. Only the
    // offset passes through double, since doubles near START lie 128 apart.
    void AfterDays(double days) {
        now = START + static_cast<int64_t>(days * static_cast<double>(Fundamental::LocalTicks::PER_DAY));
    }

    int64_t now = START;
    Engine::FrameLoop loop;
    // Declared before analytics, whose backend writes into it.
    std::vector<std::string> events;
    Fundamental::Analytics analytics;
    std::unique_ptr<Fundamental::Ads::Ads> ads;
    FakeNetwork* primary = nullptr;
    FakeNetwork* secondary = nullptr;
};

}  // namespace BrixoTest
