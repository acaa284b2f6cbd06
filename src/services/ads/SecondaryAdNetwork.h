#pragma once
#include <optional>

#include "services/ads/AdNetwork.h"

namespace Fundamental::Ads {

// A stand-in for a second network that has no SDK here. It is never ready:
// one that called itself ready would swallow every rewarded request without
// paying, and leave the revive button live but dead.
class SecondaryAdNetwork : public AdNetwork {
public:
    using AdNetwork::AdNetwork;

    void Init() override;
    bool InterstitialReady() override { return false; }
    void Interstitial(const ::Fundamental::Ads::Interstitial&) override {}
    bool RewardedReady() override { return false; }
    // Kept, never shown: its actions do not run.
    void Rewarded(const ::Fundamental::Ads::Rewarded& rewarded) override { currentRewarded = rewarded; }

    std::optional<::Fundamental::Ads::Rewarded> currentRewarded;
};

}  // namespace Fundamental::Ads
