/*
 * Hands out house ads in turn and runs the SDK's work on one worker thread, which the interstitial
 * and rewarded objects share through Post.
 */
#include "services/ads/HouseAdsSdk.h"

#include "services/ads/HouseInterstitialAd.h"
#include "services/ads/HouseRewardedVideo.h"

namespace Fundamental::Ads {

HouseAdsSdk::HouseAdsSdk(std::vector<HouseAd> ads)
    : _ads(std::move(ads)), _rewarded(std::make_unique<HouseRewardedVideo>(*this)) {}

HouseAdsSdk::~HouseAdsSdk() = default;

void HouseAdsSdk::SetPresenter(IAdPresenter* presenter) {
    _presenter = presenter;
    // The worker reads this atomic flag; the plain pointer is left to the main thread.
    _canPresent = presenter != nullptr;
}

void HouseAdsSdk::Initialize(std::function<void()> done) {
    // Posted, so done runs on the worker, not inside this call.
    Post([done = std::move(done)] {
        if (done) done();
    });
}

std::unique_ptr<IInterstitialAd> HouseAdsSdk::CreateInterstitial(const std::string& unit) {
    return std::make_unique<HouseInterstitialAd>(*this, unit);
}

IRewardedVideoAd& HouseAdsSdk::RewardedVideo() { return *_rewarded; }

void HouseAdsSdk::Post(std::function<void()> work) { _worker.Post(std::move(work)); }

bool HouseAdsSdk::NextAd(HouseAd& ad) {
    std::lock_guard lock(_adsLock);
    if (_ads.empty()) return false;
    // Wraps round: three ads give 0, 1, 2, 0.
    ad = _ads[_next++ % _ads.size()];
    return true;
}

}  // namespace Fundamental::Ads
