#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Fundamental::Ads {

// What the primary adapter needs of an ad SDK. Event handlers may be
// called on any thread; the adapter brings them to the main thread.

struct InterstitialAdEvents {
    std::function<void()> loaded;
    std::function<void()> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

struct RewardedVideoEvents {
    std::function<void()> loaded;
    std::function<void()> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    std::function<void(const std::string& type, double amount)> rewarded;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

// One interstitial for one unit; destroyed by dropping it.
class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual void SetEvents(InterstitialAdEvents events) = 0;
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// The SDK's single rewarded-video object.
class IRewardedVideoAd {
public:
    virtual ~IRewardedVideoAd() = default;
    virtual void SetEvents(RewardedVideoEvents events) = 0;
    virtual void LoadAd(const std::string& unit) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class IAdSdk {
public:
    virtual ~IAdSdk() = default;
    virtual void SetAppPauseOnBackground(bool pause) = 0;
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::unique_ptr<IInterstitialAd> CreateInterstitial(const std::string& unit) = 0;
    virtual IRewardedVideoAd& RewardedVideo() = 0;
};

}  // namespace Fundamental::Ads
