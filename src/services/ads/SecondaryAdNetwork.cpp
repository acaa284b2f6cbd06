/*
 * Writes one log line with the game id when the ads settings exist and enable the secondary
 * network, and starts nothing.
 */
#include "services/ads/SecondaryAdNetwork.h"

#include "data/Data.h"
#include "data/records/AdsRecords.h"
#include "engine/Log.h"

namespace Fundamental::Ads {

void SecondaryAdNetwork::Init() {
    const auto master = Data::Get<MasterAds>();
    if (master && master->secondaryAds && master->secondaryAds->enable)
        Engine::Log::Info("Secondary ads game id " + master->secondaryAds->gameId);
}

}  // namespace Fundamental::Ads
