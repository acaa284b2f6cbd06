#pragma once
#include <memory>
#include <string>

#include "data/Data.h"
#include "data/json/RecordFields.h"

namespace Fundamental {

// A whole default document, typed: one field per record key, named as the
// key. Fields whose key the document lacks (or holds null) stay null.
class MasterParser {
public:
    std::shared_ptr<::UserGDPR> UserGDPR;
    std::shared_ptr<::MasterAds> MasterAds;
    std::shared_ptr<DataList<::MasterPlacementAds>> MasterPlacementAds;
    std::shared_ptr<::UserInit> UserInit;
    std::shared_ptr<::MasterUpdateApp> MasterUpdateApp;
    std::shared_ptr<::UserUpdateApp> UserUpdateApp;
    std::shared_ptr<Vantel::BGMConfig> Vantel_BGMConfig;
    std::shared_ptr<Vantel::SFXConfig> Vantel_SFXConfig;
    std::shared_ptr<Games::AssetsConfig> Games_AssetsConfig;
    std::shared_ptr<RequestCache> Fundamental_RequestCache;
    std::shared_ptr<UserProcessUpdateApp> Fundamental_UserProcessUpdateApp;
    std::shared_ptr<DataList<LocalNotification::MasterLocalNotification>>
        Fundamental_LocalNotification_MasterLocalNotification;
    std::shared_ptr<Sounds::UserSound> Fundamental_Sounds_UserSound;
    std::shared_ptr<Authen::UserAuthen> Fundamental_Authen_UserAuthen;
    std::shared_ptr<Ads::MasterPrimaryAds> Fundamental_Ads_MasterPrimaryAds;
    std::shared_ptr<Ads::UserAds> Fundamental_Ads_UserAds;
    std::shared_ptr<Blocks::MasterBlocks> Blocks_MasterBlocks;
    std::shared_ptr<DataList<Blocks::MasterTutorial>> Blocks_MasterTutorial;
    std::shared_ptr<Blocks::UserBlocks> Blocks_UserBlocks;
    std::shared_ptr<DataList<Blocks::UserTutorial>> Blocks_UserTutorial;
    std::shared_ptr<Blocks::MasterRateMe> Blocks_MasterRateMe;
    std::shared_ptr<Blocks::UserRateMe> Blocks_UserRateMe;
    std::shared_ptr<DataList<Blocks::MasterMode>> Blocks_MasterMode;
    std::shared_ptr<DataList<Blocks::MasterLeaderBoard>> Blocks_MasterLeaderBoard;
    std::shared_ptr<MasterGameServices> Fundamental_MasterGameServices;

    // Throws Json::DecodeError, naming the key, when the text is not a JSON
    // object or one member does not fit its record: a document is used whole
    // or not at all.
    static MasterParser Parse(const std::string& json);

    // Installs the master records the document holds, in catalogue order.
    void LoadMasterData() const;
    // Installs the user records the document holds, in catalogue order.
    void InitUserData() const;
};

}  // namespace Fundamental
