#pragma once
#include <string>

namespace Fundamental::Ads {

// What an interstitial card of ours says: another mode to try, or a tip.
struct HouseAd {
    std::string title;
    std::string text;
};

}  // namespace Fundamental::Ads
