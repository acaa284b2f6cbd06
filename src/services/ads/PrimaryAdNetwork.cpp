/*
 * Keeps ads loaded through the SDK and turns its events into the game's callbacks. Init starts a
 * routine that waits for the cloud services, sets the handlers and makes the first two requests.
 * SDK handlers only push actions into a shared, locked queue; Update runs them on the main thread,
 * where they reload ads and call OnClose or OnReward. Update must therefore keep being called, or
 * no close, reward or retry goes through.
 */
#include "services/ads/PrimaryAdNetwork.h"

#include <exception>

#include "data/Data.h"
#include "data/records/AdsRecords.h"
#include "engine/Log.h"
#include "engine/Wait.h"

namespace Fundamental::Ads {

namespace {

// Read anew at each request, so a changed record counts from the next load. A missing record gives
// default values instead of a null dereference.
MasterPrimaryAds Units() {
    const auto master = Data::Get<MasterPrimaryAds>();
    return master ? *master : MasterPrimaryAds{};
}

// A handler that queues `action` for the main thread through `queue`.
template <class Queue>
std::function<void()> Queued(const std::shared_ptr<Queue>& queue, std::function<void()> action) {
    // The action is copied into the queue, not moved, because the same handler can fire again, as
    // the rewarded video's failedToLoad does on each failed retry.
    return [queue, action = std::move(action)] {
        std::lock_guard lock(queue->lock);
        queue->actions.push_back(action);
    };
}

}  // namespace

PrimaryAdNetwork::PrimaryAdNetwork(std::string name, IAdSdk& sdk, Engine::RoutineHost& routines,
                                   std::function<bool()> cloudAvailable)
    : AdNetwork(std::move(name)), _sdk(sdk), _cloudAvailable(std::move(cloudAvailable)), _routines(routines) {}

PrimaryAdNetwork::~PrimaryAdNetwork() {
    // Waiting retries hold `this`, so the routines are stopped before the ads and the other
    // members go.
    _routines.StopAll();
    if (interstitial) interstitial->SetEvents({});
    if (rewardBasedVideo) rewardBasedVideo->SetEvents({});
}

void PrimaryAdNetwork::Init() {
    GDPRConsent();
    _routines.Start(InitRoutine());
}

// Checks once per frame. An empty `_cloudAvailable` counts as not available, so nothing is then
// requested.
Engine::Routine PrimaryAdNetwork::InitRoutine() {
    while (!_cloudAvailable || !_cloudAvailable()) co_await Engine::Wait::Frame();
    _sdk.SetAppPauseOnBackground(true);
    _sdk.Initialize([] {});
    rewardBasedVideo = &_sdk.RewardedVideo();
    RewardedVideoEvents events;
    // The inner actions hold `this`, which works because only Update runs them: once the adapter
    // has gone, they stay in the queue.
    events.failedToLoad = Queued(
        queueOnMainThead, [this] { _routines.Start(After(RETRY_SECONDS, [this] { RequestRewardBasedVideo(); })); });
    // The reward's type and amount mean nothing here: one video, one revive.
    events.rewarded = [handler = Queued(queueOnMainThead, [this] { OnRewarded(); })](const std::string&, double) {
        handler();
    };
    events.closed = Queued(queueOnMainThead, [this] { OnRewardedClosed(); });
    // Set before the first load, so that its result cannot arrive without a handler.
    rewardBasedVideo->SetEvents(std::move(events));
    RequestInterstitial();
    RequestRewardBasedVideo();
}

// `action` is taken by value: it then lives in the coroutine's own frame and is still there after
// the wait.
Engine::Routine PrimaryAdNetwork::After(float seconds, std::function<void()> action) {
    co_await Engine::Wait::Seconds(seconds);
    action();
}

void PrimaryAdNetwork::RequestInterstitial() {
    // Each request makes a new ad object. The old one is silenced first, so an event it raises
    // later cannot start a second chain of reloads.
    if (interstitial) interstitial->SetEvents({});
    interstitial = _sdk.CreateInterstitial(Units().adunitInterstitial);
    InterstitialAdEvents events;
    events.failedToLoad =
        Queued(queueOnMainThead, [this] { _routines.Start(After(RETRY_SECONDS, [this] { RequestInterstitial(); })); });
    events.closed = Queued(queueOnMainThead, [this] { OnInterstitialClosed(); });
    interstitial->SetEvents(std::move(events));
    interstitial->LoadAd();
    Engine::Log::Info("Interstitial load started");
}

void PrimaryAdNetwork::RequestRewardBasedVideo() {
    rewardBasedVideo = &_sdk.RewardedVideo();
    rewardBasedVideo->LoadAd(Units().adunitRewarded);
}

bool PrimaryAdNetwork::InterstitialReady() { return interstitial && interstitial->IsLoaded(); }

bool PrimaryAdNetwork::RewardedReady() { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void PrimaryAdNetwork::Interstitial(const ::Fundamental::Ads::Interstitial& request) {
    if (!InterstitialReady()) {
        // Nothing is shown, so no closed event will come; the caller's next step runs here
        // instead.
        if (request.OnClose) request.OnClose();
        return;
    }
    Engine::Log::Info("Show interstitial at " + request.placement);
    // Stored before Show, because OnInterstitialClosed picks it up from here.
    _interstitialClosed = request.OnClose;
    interstitial->Show();
}

void PrimaryAdNetwork::Rewarded(const ::Fundamental::Ads::Rewarded& rewarded) {
    currentRewarded = rewarded;  // even when not ready: a newer request replaces an older one
    if (!RewardedReady()) return;
    Engine::Log::Info("Show rewarded video");
    rewardBasedVideo->Show();
}

void PrimaryAdNetwork::OnInterstitialClosed() {
    auto closed = std::move(_interstitialClosed);
    // A moved-from function may still hold something, so it is cleared explicitly. That happens
    // before the call, so a repeated closed event cannot run the callback twice.
    _interstitialClosed = nullptr;
    _routines.Start(After(RELOAD_AFTER_CLOSE, [this] { RequestInterstitial(); }));
    if (closed) closed();
}

// A video that pays runs OnReward only: the close that follows finds no request.
void PrimaryAdNetwork::OnRewarded() {
    auto request = std::move(currentRewarded);
    // Moving from an optional leaves it engaged. Without the reset, the close that follows would
    // find a request with a value and not an empty one.
    currentRewarded.reset();
    _routines.Start(After(RETRY_SECONDS, [this] { RequestRewardBasedVideo(); }));
    if (request && request->OnReward) request->OnReward();
}

// When the video was closed early the request is still held, so its OnClose runs here.
void PrimaryAdNetwork::OnRewardedClosed() {
    auto request = std::move(currentRewarded);
    currentRewarded.reset();
    _routines.Start(After(RETRY_SECONDS, [this] { RequestRewardBasedVideo(); }));
    if (request && request->OnClose) request->OnClose();
}

void PrimaryAdNetwork::QueueOnMainThread(std::function<void()> action) {
    std::lock_guard lock(queueOnMainThead->lock);
    queueOnMainThead->actions.push_back(std::move(action));
}

void PrimaryAdNetwork::Update() {
    {
        std::lock_guard lock(queueOnMainThead->lock);
        // The swap keeps the lock short. An action that queues another one adds it to the now
        // separate list, so it neither deadlocks nor disturbs the loop below; it runs on the next
        // Update.
        updateQueues.swap(queueOnMainThead->actions);
    }
    // One failing action must not starve the rest of its batch.
    for (auto& action : updateQueues) {
        try {
            if (action) action();
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("Ad callback failed: ") + error.what());
        }
    }
    // Must be empty before the next swap, or actions already run would go back into the queue.
    updateQueues.clear();
}

}  // namespace Fundamental::Ads
