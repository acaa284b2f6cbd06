#pragma once
#include <functional>
#include <string>

namespace Fundamental::Ads {

// One interstitial request. `OnClose` runs once the card has gone (or at
// once when nothing was shown), so callers can chain their next step.
struct Interstitial {
    std::string placement;
    std::function<void()> OnClose;
};

}  // namespace Fundamental::Ads
