#pragma once
#include <string>

#include "services/ads/Interstitial.h"
#include "services/ads/Rewarded.h"

namespace Fundamental::Ads {

// An adapter to one ad network. The base shows nothing and calls itself
// ready; adapters override what their network can do.
class AdNetwork {
public:
    explicit AdNetwork(std::string name) : _name(std::move(name)) {}
    virtual ~AdNetwork() = default;

    virtual void Init() {}
    virtual void GDPRConsent() {}
    virtual bool InterstitialReady() { return true; }
    virtual void Interstitial(const ::Fundamental::Ads::Interstitial& interstitial) { (void)interstitial; }
    virtual bool RewardedReady() { return true; }
    virtual void Rewarded(const ::Fundamental::Ads::Rewarded& rewarded) { (void)rewarded; }
    // Called once per frame on the main thread (callbacks queued by SDK threads).
    virtual void Update() {}

    // The "network" parameter of the ad events.
    const std::string& Name() const { return _name; }

private:
    std::string _name;
};

}  // namespace Fundamental::Ads
