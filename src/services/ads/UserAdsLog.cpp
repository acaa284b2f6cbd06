/*
 * Works on the stored ad record, fetched afresh by each operation, with its limits read from
 * MasterAds. LogSession sets the first start that NoneInterstitial later measures from.
 */
#include "services/ads/UserAdsLog.h"

#include <algorithm>
#include <fmt/format.h>

#include "data/Data.h"
#include "data/records/AdsRecords.h"
#include "services/LocalTicks.h"
#include "services/analytics/Analytics.h"

namespace Fundamental::Ads {

namespace {

std::shared_ptr<UserAds> Record() {
    auto record = Data::Get<UserAds>();
    if (!record) throw std::logic_error("UserAds is not registered in the data store");
    return record;
}

}  // namespace

void UserAdsLog::LogSession(int64_t now) {
    auto record = Record();
    if (record->firstOpen == 0) record->firstOpen = now;
    ++record->sessionCount;
    Data::SaveRecord(*record);
}

bool UserAdsLog::NoneInterstitial(int64_t now) {
    const auto master = Data::Get<MasterAds>();
    const int32_t graceDays = master ? master->NoneInterstitial : 0;
    // Days are fractional: with a grace of 2, a player 1.5 days in gets true, and one at exactly 2
    // gets false.
    const double days = static_cast<double>(now - Record()->firstOpen) / static_cast<double>(LocalTicks::PER_DAY);
    return days < graceDays;
}

int32_t UserAdsLog::CountUp(int32_t UserAds::*counter, const std::string& milestone, Analytics* analytics) {
    auto record = Record();
    const int32_t before = (*record).*counter;
    (*record).*counter = before + 1;
    const auto master = Data::Get<MasterAds>();
    // The count before the increment is tested: with 3 in eventCounts, the event goes out on the
    // call that raises the counter from 3 to 4, and its text carries 3.
    if (analytics && master && std::ranges::find(master->eventCounts, before) != master->eventCounts.end())
        analytics->LogEvent(fmt::format(fmt::runtime(milestone), before));
    Data::SaveRecord(*record);
    return before;
}

}  // namespace Fundamental::Ads
