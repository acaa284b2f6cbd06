/*
 * Decides whether an ad may be shown and hands it to the first ready network in AdNetworks. Start
 * waits for the data store, after which OnLoadMasterData builds the placements and starts the
 * networks. An interstitial asked for by placement id passes a row of checks and then goes to the
 * overload that picks the network; a rewarded video goes straight to the networks. What is handed
 * over is counted in UserAds and, if there is an analytics object, logged as an event.
 */
#include "services/ads/Ads.h"

#include "data/Data.h"
#include "engine/Log.h"
#include "engine/Wait.h"
#include "services/LocalTicks.h"
#include "services/ads/UserAdsLog.h"
#include "services/analytics/Analytics.h"

namespace Fundamental::Ads {

Ads::Ads(Engine::FrameLoop& loop, Analytics* analytics, Clock clock)
    : _loop(loop), _analytics(analytics), _clock(std::move(clock)), _routines(loop.Routines()) {
    // SDK callbacks queued by other threads run here, once per frame.
    _updateHook = _loop.AddFrameHook([this] {
        for (const auto& network : AdNetworks)
            if (network) network->Update();
    });
}

Ads::~Ads() {
    // The hook captures this, so it must be gone before the object is; a start routine still
    // waiting is stopped for the same reason.
    _loop.RemoveFrameHook(_updateHook);
    _routines.StopAll();
}

int64_t Ads::Now() const { return _clock ? _clock() : LocalTicks::Now(); }

void Ads::Start(std::function<bool()> isLoaded) { _routines.Start(StartRoutine(std::move(isLoaded))); }

Engine::Routine Ads::StartRoutine(std::function<bool()> isLoaded) {
    // Gives up one frame first, so isLoaded is never called from within Start.
    co_await Engine::Wait::Frame();
    while (!isLoaded()) co_await Engine::Wait::Frame();
    OnLoadMasterData();
}

void Ads::OnLoadMasterData() {
    // Rebuilding destroys the old placements, so pointers got from Find before this call are no
    // longer valid.
    placements.clear();
    if (const auto masters = Data::Alls<MasterPlacementAds>())
        for (const auto& master : *masters) placements.push_back(std::make_unique<PlacementAds>(master));
    for (const auto& network : AdNetworks)
        if (network) network->Init();
    UserAdsLog::LogSession(Now());
}

bool Ads::InterstitialReady() {
    for (const auto& network : AdNetworks)
        if (network && network->InterstitialReady()) return true;
    return false;
}

bool Ads::RewardedReady() {
    for (const auto& network : AdNetworks)
        if (network && network->RewardedReady()) return true;
    return false;
}

PlacementAds* Ads::Find(const std::string& placementId) {
    for (const auto& placement : placements)
        if (placement->Id() == placementId) return placement.get();
    return nullptr;
}

void Ads::Interstitial(const std::string& placementId, std::function<void()> onDone) {
    // Every early return below still lets the caller go on.
    auto done = [&onDone] {
        if (onDone) onDone();
    };
    if (UserAdsLog::NoneInterstitial(Now())) {
        Engine::Log::Info("None Interstitial");
        return done();
    }
    if (!InterstitialReady()) {
        Engine::Log::Info("Ads not ready");
        return done();
    }
    PlacementAds* placement = Find(placementId);
    if (!placement) {
        // The list may lack a placement the master data has. It is added here, so the next request
        // finds it with Find.
        const auto master = Data::Find<MasterPlacementAds>(placementId);
        if (!master) {
            Engine::Log::Error("Placement " + placementId + " not found in setting");
            return done();
        }
        placements.push_back(std::make_unique<PlacementAds>(master));
        placement = placements.back().get();
    }
    if (!placement->Enable()) {
        Engine::Log::Info("Placement " + placementId + " disable setting");
        return done();
    }
    // Asked last, so requests refused above never reach the placement's trigger.
    if (!placement->Trigger()) return done();
    Engine::Log::Info("Placement " + placementId + " Show");
    // onDone is moved away here, so done, which refers to it, must not be called after this line.
    Interstitial(::Fundamental::Ads::Interstitial{placementId, std::move(onDone)});
}

void Ads::Interstitial(::Fundamental::Ads::Interstitial interstitial) {
    for (const auto& network : AdNetworks) {
        // Readiness is tested again because this overload is public and can be called without the
        // checks above.
        if (!network || !network->InterstitialReady()) continue;
        const std::string placement = interstitial.placement;
        network->Interstitial(interstitial);
        if (_analytics) _analytics->LogEvent("interstitial", {{"network", network->Name()}, {"placement", placement}});
        UserAdsLog::CountUp(&UserAds::interstitialCount_V2, "interstitial_{0}", _analytics);
        return;
    }
    // Reached only when no network was ready; it lets the waiting caller go on.
    if (interstitial.OnClose) interstitial.OnClose();
}

void Ads::Rewarded(const ::Fundamental::Ads::Rewarded& rewarded) {
    // A copy: a network's show may change the list (a console command, a test).
    std::vector<AdNetwork*> networks;
    for (const auto& network : AdNetworks) networks.push_back(network.get());
    for (AdNetwork* network : networks) {
        if (!network || !network->RewardedReady()) continue;
        network->Rewarded(rewarded);
        if (_analytics) _analytics->LogEvent("rewarded_video", {{"network", network->Name()}});
        UserAdsLog::CountUp(&UserAds::rewardVideoCount, "reward_video_{0}", _analytics);
        return;
    }
}

}  // namespace Fundamental::Ads
