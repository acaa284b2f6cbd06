#pragma once
#include <array>
#include <string>

namespace Fundamental::GUI {

// Names of the popups and the paths of their templates.
class Popups {
public:
    static constexpr const char* GameResult = "GameResult";
    static constexpr const char* DailyMission = "DailyMission";
    static constexpr const char* MoreHint = "MoreHint";
    static constexpr const char* Setting = "Setting";
    static constexpr const char* Common_OK = "Common_OK";
    static constexpr const char* Common_YESNO = "Common_YESNO";
    static constexpr const char* Login = "Login";
    static constexpr const char* MinSetting = "MinSetting";
    static constexpr const char* Common_TEST_OK = "Common_TEST_OK";
    static constexpr const char* Common_TEST_YES_NO = "Common_TEST_YES_NO";

    static constexpr std::array<const char*, 10> Alls{GameResult,     DailyMission,      MoreHint, Setting,
                                                      Common_OK,      Common_YESNO,      Login,    MinSetting,
                                                      Common_TEST_OK, Common_TEST_YES_NO};

    // The path of a name, or empty for a name not in the table.
    static std::string Path(const std::string& name);
};

}  // namespace Fundamental::GUI
