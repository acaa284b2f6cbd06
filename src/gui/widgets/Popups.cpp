/*
 * Looks names up in a map built on the first call. Matching is exact: "Common_OK" gives
 * "Common/OK", but passing the path "Common/OK" itself gives an empty string.
 */
#include "gui/widgets/Popups.h"

#include <map>

namespace Fundamental::GUI {

std::string Popups::Path(const std::string& name) {
    static const std::map<std::string, std::string> paths{
        {GameResult, "GameResult"},
        {DailyMission, "DailyMission"},
        {MoreHint, "MoreHint"},
        {Setting, "Setting"},
        {Common_OK, "Common/OK"},
        {Common_YESNO, "Common/YESNO"},
        {Login, "Login"},
        {MinSetting, "MinSetting"},
        {Common_TEST_OK, "Common/TEST_OK"},
        {Common_TEST_YES_NO, "Common/TEST_YES_NO"},
    };
    auto it = paths.find(name);
    return it == paths.end() ? std::string() : it->second;
}

}  // namespace Fundamental::GUI
