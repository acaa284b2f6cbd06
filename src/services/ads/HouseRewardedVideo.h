#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "services/ads/AdSdk.h"

namespace Fundamental::Ads {

class HouseAdsSdk;

// The house SDK's rewarded "video": a 5 s "Continue?" card. Watched to its
// end it raises `rewarded`, then `closed`; closed early, only `closed`.
class HouseRewardedVideo : public IRewardedVideoAd {
public:
    static constexpr const char* REWARD_TYPE = "revive";

    explicit HouseRewardedVideo(HouseAdsSdk& sdk) : _sdk(sdk) {}
    ~HouseRewardedVideo() override;

    void SetEvents(RewardedVideoEvents events) override;
    void LoadAd(const std::string& unit) override;
    bool IsLoaded() const override { return _state->loaded.load(); }
    void Show() override;

private:
    struct State {
        std::mutex lock;
        RewardedVideoEvents events;
        std::atomic<bool> loaded{false};
    };
    static void Raise(const std::shared_ptr<State>& state, std::function<void()> RewardedVideoEvents::*event);

    HouseAdsSdk& _sdk;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Fundamental::Ads
