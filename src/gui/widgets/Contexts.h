#pragma once
#include <array>
#include <string>

namespace Fundamental::GUI {

// Names of the screens; each name is also its path.
class Contexts {
public:
    static constexpr const char* Mode = "Mode";
    static constexpr const char* Setting = "Setting";
    static constexpr const char* Splash = "Splash";
    static constexpr const char* Tutorial = "Tutorial";
    static constexpr const char* Game = "Game";
    static constexpr const char* Grid = "Grid";
    static constexpr const char* GridNimber = "GridNimber";
    static constexpr const char* Home = "Home";
    static constexpr const char* Lines = "Lines";
    static constexpr const char* Profile = "Profile";
    static constexpr const char* Selection = "Selection";
    static constexpr const char* LoadingTEST = "LoadingTEST";
    static constexpr const char* MainMenu = "MainMenu";
    static constexpr const char* PlayGame = "PlayGame";

    static constexpr std::array<const char*, 14> Alls{Mode,      Setting,     Splash,   Tutorial, Game,
                                                      Grid,      GridNimber,  Home,     Lines,    Profile,
                                                      Selection, LoadingTEST, MainMenu, PlayGame};

    // The path of a name, or empty for a name not in the table.
    static std::string Path(const std::string& name);
};

}  // namespace Fundamental::GUI
