#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/records/Multiable.h"

// Advertising records: the data-use notice, ad set-up and usage counters.
// The first ones live in the global namespace, which their keys carry.

struct UserGDPR : Blocks::IUserData {};

struct SecondaryAdSetting {
    std::string gameId;
    bool enable = false;
};

struct AdNetworkConfig {
    std::string name;
    bool enable = false;
    int32_t order = 0;
};

struct MasterAds : Blocks::IMasterData {
    int32_t NoneInterstitial = 0;
    std::optional<SecondaryAdSetting> secondaryAds;
    bool Alternate = false;
    std::vector<int32_t> eventCounts;
    std::vector<AdNetworkConfig> networks;
};

struct MasterPlacementAds : Blocks::IMasterData, Blocks::Multiable {
    bool enable = false;
    int32_t interval = 0;
};

namespace Fundamental::Ads {

struct MasterPrimaryAds : Blocks::IMasterData {
    std::string appId;
    std::string adunitInterstitial;
    std::string adunitRewarded;
};

struct UserAds : Blocks::IUserData {
    int64_t firstOpen = 0;
    int32_t sessionCount = 0;
    int32_t newgameCount = 0;
    int32_t endgameCount = 0;
    int32_t interstitialCount_V2 = 0;
    int32_t rewardVideoCount = 0;
};

}  // namespace Fundamental::Ads
