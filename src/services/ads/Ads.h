#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Routine.h"
#include "engine/RoutineGroup.h"
#include "services/ads/AdNetwork.h"
#include "services/ads/Interstitial.h"
#include "services/ads/PlacementAds.h"
#include "services/ads/Rewarded.h"

namespace Fundamental {
class Analytics;
}

namespace Fundamental::Ads {

// The ads subsystem: interstitials rationed per placement, rewarded videos
// on request, through the first ready network of `AdNetworks`. Counts what
// it shows in UserAds and reports it to analytics. Main thread only.
class Ads {
public:
    using Clock = std::function<int64_t()>;  // local ticks; LocalTicks::Now outside tests

    Ads(Engine::FrameLoop& loop, Analytics* analytics, Clock clock = {});
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;
    ~Ads();

    // Waits for the data store (`isLoaded`, tested once per frame), then
    // builds the placements and starts the networks.
    void Start(std::function<bool()> isLoaded);
    void OnLoadMasterData();

    bool InterstitialReady();
    bool RewardedReady();

    // The game's request at a placement. `onDone` runs once whatever this
    // call showed has closed, or at once when it showed nothing.
    void Interstitial(const std::string& placementId, std::function<void()> onDone = {});
    // Shows through the first ready network; nothing (and `OnClose` at once)
    // when none is ready.
    void Interstitial(::Fundamental::Ads::Interstitial interstitial);
    // Nothing when no network is ready: then neither action ever runs.
    void Rewarded(const ::Fundamental::Ads::Rewarded& rewarded);

    PlacementAds* Find(const std::string& placementId);

    std::vector<std::unique_ptr<PlacementAds>> placements;
    // In order of preference.
    std::vector<std::unique_ptr<AdNetwork>> AdNetworks;

private:
    Engine::Routine StartRoutine(std::function<bool()> isLoaded);
    int64_t Now() const;

    Engine::FrameLoop& _loop;
    Analytics* _analytics = nullptr;
    Clock _clock;
    Engine::FrameLoop::HookId _updateHook = 0;
    Engine::RoutineGroup _routines;
};

}  // namespace Fundamental::Ads
