#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "services/ads/AdSdk.h"
#include "services/ads/HouseAd.h"

namespace Fundamental::Ads {

class HouseAdsSdk;

// One interstitial of the house SDK: picks its card on the SDK's thread,
// shows it through the presenter, raises its events from the SDK's thread.
class HouseInterstitialAd : public IInterstitialAd {
public:
    HouseInterstitialAd(HouseAdsSdk& sdk, std::string unit);
    ~HouseInterstitialAd() override;

    void SetEvents(InterstitialAdEvents events) override;
    void LoadAd() override;
    bool IsLoaded() const override { return _state->loaded.load(); }
    void Show() override;

    const std::string& Unit() const { return _unit; }

private:
    // Shared with work on the SDK's thread, which may outlast this object.
    struct State {
        std::mutex lock;
        InterstitialAdEvents events;
        HouseAd ad;
        std::atomic<bool> loaded{false};
    };
    static void Raise(const std::shared_ptr<State>& state, std::function<void()> InterstitialAdEvents::*event);

    HouseAdsSdk& _sdk;
    std::string _unit;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Fundamental::Ads
