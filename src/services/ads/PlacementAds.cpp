#include "services/ads/PlacementAds.h"

namespace Fundamental::Ads {

// An interval of 0 or less shows on every trigger, as 1 does.
bool PlacementAds::Trigger() {
    ++_count;
    if (_count < master->interval) return false;
    _count = 0;
    return true;
}

}  // namespace Fundamental::Ads
