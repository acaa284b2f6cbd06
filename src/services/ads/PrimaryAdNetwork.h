#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineGroup.h"
#include "services/ads/AdNetwork.h"
#include "services/ads/AdSdk.h"

namespace Fundamental::Ads {

// The adapter to our ad SDK. Idle until the cloud services are available;
// then keeps one interstitial and one rewarded video loading or loaded,
// reloading after each show or failure. SDK events are queued under a lock
// and run on the main thread by Update, once per frame.
class PrimaryAdNetwork : public AdNetwork {
public:
    static constexpr float RETRY_SECONDS = 2.0f;
    static constexpr float RELOAD_AFTER_CLOSE = 0.5f;

    // `cloudAvailable`: the cloud services' dependency status is Available.
    PrimaryAdNetwork(std::string name, IAdSdk& sdk, Engine::RoutineHost& routines,
                     std::function<bool()> cloudAvailable);
    ~PrimaryAdNetwork() override;

    void Init() override;
    bool InterstitialReady() override;
    void Interstitial(const ::Fundamental::Ads::Interstitial& interstitial) override;
    bool RewardedReady() override;
    void Rewarded(const ::Fundamental::Ads::Rewarded& rewarded) override;
    void Update() override;

    // Any thread.
    void QueueOnMainThread(std::function<void()> action);
    void TestQueueOnMainThread() {
        QueueOnMainThread([] {});
    }

private:
    Engine::Routine InitRoutine();
    Engine::Routine After(float seconds, std::function<void()> action);
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void OnInterstitialClosed();
    void OnRewarded();
    void OnRewardedClosed();

    IAdSdk& _sdk;
    std::function<bool()> _cloudAvailable;
    std::unique_ptr<IInterstitialAd> interstitial;
    IRewardedVideoAd* rewardBasedVideo = nullptr;
    std::optional<::Fundamental::Ads::Rewarded> currentRewarded;
    // The interstitial being shown: its OnClose runs when the card closes.
    std::function<void()> _interstitialClosed;
    // Shared with the SDK's handlers, so an event that comes in after this
    // adapter has gone lands in a queue nobody runs.
    struct Queue {
        std::mutex lock;
        std::vector<std::function<void()>> actions;
    };
    std::shared_ptr<Queue> queueOnMainThead = std::make_shared<Queue>();
    std::vector<std::function<void()>> updateQueues;
    Engine::RoutineGroup _routines;
};

}  // namespace Fundamental::Ads
