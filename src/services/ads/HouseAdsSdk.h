#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/WorkerPool.h"
#include "services/ads/AdSdk.h"
#include "services/ads/HouseAd.h"
#include "services/ads/IAdPresenter.h"

namespace Fundamental::Ads {

// Our own ad SDK: its "ads" are cards the game draws (another mode, a tip;
// a "Continue?" card for rewarded videos), and nothing leaves the machine.
// It lives like a real SDK: loads run on its worker thread and every event
// is raised from there, so the adapter's main-thread queue is really used.
// A load fails while no presenter can draw the card, or with no ad to show.
class HouseAdsSdk : public IAdSdk {
public:
    explicit HouseAdsSdk(std::vector<HouseAd> ads);
    ~HouseAdsSdk() override;

    // Main thread; null (loads fail) until the window layer exists. The
    // presenter must outlive the cards it shows.
    void SetPresenter(IAdPresenter* presenter);
    IAdPresenter* Presenter() const { return _presenter; }

    void SetAppPauseOnBackground(bool) override {}
    void Initialize(std::function<void()> done) override;
    std::unique_ptr<IInterstitialAd> CreateInterstitial(const std::string& unit) override;
    IRewardedVideoAd& RewardedVideo() override;

    // Runs `work` on the SDK's thread, in the order posted.
    void Post(std::function<void()> work);
    // Any thread: whether a card can be drawn, and the next ad in turn
    // (false when there is none).
    bool CanPresent() const { return _canPresent.load(); }
    bool NextAd(HouseAd& ad);

private:
    std::mutex _adsLock;
    std::vector<HouseAd> _ads;
    size_t _next = 0;
    IAdPresenter* _presenter = nullptr;
    std::atomic<bool> _canPresent{false};
    std::unique_ptr<IRewardedVideoAd> _rewarded;
    Libraries::WorkerPool _worker{1};  // last: joined before the rest goes
};

}  // namespace Fundamental::Ads
