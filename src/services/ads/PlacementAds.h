#pragma once
#include <memory>
#include <string>

#include "data/records/AdsRecords.h"

namespace Fundamental::Ads {

// One placement's rationing: every `interval`-th trigger shows an ad. The
// count lives for the run only.
class PlacementAds {
public:
    explicit PlacementAds(std::shared_ptr<const MasterPlacementAds> master) : master(std::move(master)) {}

    const std::string& Id() const { return master->id; }
    bool Enable() const { return master->enable; }
    bool IsNeedShowAd() const { return _count >= master->interval; }
    // True (and the count back at 0) on the trigger that is due to show.
    bool Trigger();
    int Count() const { return _count; }

    std::shared_ptr<const MasterPlacementAds> master;

private:
    int _count = 0;
};

}  // namespace Fundamental::Ads
