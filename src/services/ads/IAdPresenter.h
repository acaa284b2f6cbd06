#pragma once
#include <functional>

#include "services/ads/HouseAd.h"

namespace Fundamental::Ads {

// Draws the house-ads SDK's cards (the window layer does it in the app).
// Main thread. Each card runs `closed` once it has gone; the rewarded card
// runs `rewarded` first when it was watched to its end.
class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    virtual void ShowInterstitialCard(const HouseAd& ad, std::function<void()> closed) = 0;
    virtual void ShowRewardedCard(std::function<void()> rewarded, std::function<void()> closed) = 0;
};

}  // namespace Fundamental::Ads
