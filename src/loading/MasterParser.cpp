/*
 * Turns one JSON document into typed records, then hands them to Data in two separate groups.
 * Parse fills the fields through Member, and LoadMasterData and InitUserData pass on the master
 * and user records, so a caller can install one group without the other. A new record needs a
 * field, a Member line in Parse and a Load line in one of the two loaders.
 */
#include "loading/MasterParser.h"

namespace Fundamental {

namespace {

// Decodes the member named key into field. A decode error is thrown again with the key in front,
// so a message "bad value" under UserInit becomes "UserInit: bad value".
template <typename T>
void Member(const Json::Value& document, const char* key, std::shared_ptr<T>& field) {
    const auto found = document.find(key);
    // Returning here leaves field as it was, which is null when called from Parse.
    if (found == document.end() || found->is_null()) return;
    auto fresh = std::make_shared<T>();
    try {
        JsonExtension::From(*found, *fresh);
    } catch (const Json::DecodeError& ex) {
        throw Json::DecodeError(std::string(key) + ": " + ex.what());
    }
    // Assigned only once decoding has succeeded, so field never points to a half-filled record.
    field = std::move(fresh);
}

}  // namespace

MasterParser MasterParser::Parse(const std::string& json) {
    const Json::Value document = JsonExtension::Parse(json);
    // Valid JSON may still be an array or a plain number, such as [1], which has no record keys to
    // look up.
    if (!document.is_object()) throw Json::DecodeError("document: expected an object of record keys");
    MasterParser parser;
    // The first member that fails ends the parse, so the error names one key even if several are
    // bad. A key with no line here is ignored.
    Member(document, "UserGDPR", parser.UserGDPR);
    Member(document, "MasterAds", parser.MasterAds);
    Member(document, "MasterPlacementAds", parser.MasterPlacementAds);
    Member(document, "UserInit", parser.UserInit);
    Member(document, "MasterUpdateApp", parser.MasterUpdateApp);
    Member(document, "UserUpdateApp", parser.UserUpdateApp);
    Member(document, "Vantel_BGMConfig", parser.Vantel_BGMConfig);
    Member(document, "Vantel_SFXConfig", parser.Vantel_SFXConfig);
    Member(document, "Games_AssetsConfig", parser.Games_AssetsConfig);
    Member(document, "Fundamental_RequestCache", parser.Fundamental_RequestCache);
    Member(document, "Fundamental_UserProcessUpdateApp", parser.Fundamental_UserProcessUpdateApp);
    Member(document, "Fundamental_LocalNotification_MasterLocalNotification",
           parser.Fundamental_LocalNotification_MasterLocalNotification);
    Member(document, "Fundamental_Sounds_UserSound", parser.Fundamental_Sounds_UserSound);
    Member(document, "Fundamental_Authen_UserAuthen", parser.Fundamental_Authen_UserAuthen);
    Member(document, "Fundamental_Ads_MasterPrimaryAds", parser.Fundamental_Ads_MasterPrimaryAds);
    Member(document, "Fundamental_Ads_UserAds", parser.Fundamental_Ads_UserAds);
    Member(document, "Blocks_MasterBlocks", parser.Blocks_MasterBlocks);
    Member(document, "Blocks_MasterTutorial", parser.Blocks_MasterTutorial);
    Member(document, "Blocks_UserBlocks", parser.Blocks_UserBlocks);
    Member(document, "Blocks_UserTutorial", parser.Blocks_UserTutorial);
    Member(document, "Blocks_MasterRateMe", parser.Blocks_MasterRateMe);
    Member(document, "Blocks_UserRateMe", parser.Blocks_UserRateMe);
    Member(document, "Blocks_MasterMode", parser.Blocks_MasterMode);
    Member(document, "Blocks_MasterLeaderBoard", parser.Blocks_MasterLeaderBoard);
    Member(document, "Fundamental_MasterGameServices", parser.Fundamental_MasterGameServices);
    return parser;
}

// Fields are passed on as they are: one the document lacked reaches Data::Load as a null pointer.
void MasterParser::LoadMasterData() const {
    Data::Load(MasterAds);
    Data::Load(MasterPlacementAds);
    Data::Load(MasterUpdateApp);
    Data::Load(Vantel_BGMConfig);
    Data::Load(Vantel_SFXConfig);
    Data::Load(Games_AssetsConfig);
    Data::Load(Fundamental_LocalNotification_MasterLocalNotification);
    Data::Load(Fundamental_Ads_MasterPrimaryAds);
    Data::Load(Blocks_MasterBlocks);
    Data::Load(Blocks_MasterTutorial);
    Data::Load(Blocks_MasterRateMe);
    Data::Load(Blocks_MasterMode);
    Data::Load(Blocks_MasterLeaderBoard);
    Data::Load(Fundamental_MasterGameServices);
}

// Shares no field with LoadMasterData, so installing new master records does not pass the user
// records along with them.
void MasterParser::InitUserData() const {
    Data::Load(UserGDPR);
    Data::Load(UserInit);
    Data::Load(UserUpdateApp);
    Data::Load(Fundamental_RequestCache);
    Data::Load(Fundamental_UserProcessUpdateApp);
    Data::Load(Fundamental_Sounds_UserSound);
    Data::Load(Fundamental_Authen_UserAuthen);
    Data::Load(Fundamental_Ads_UserAds);
    Data::Load(Blocks_UserBlocks);
    Data::Load(Blocks_UserTutorial);
    Data::Load(Blocks_UserRateMe);
}

}  // namespace Fundamental
