#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"
#include "gui/windows/HomeWindowBase.h"
#include "view/theme/ThemeSystem.h"

namespace Fundamental {
class ILeaderBoards;
class IPlayerName;
}  // namespace Fundamental

namespace App {

struct AppQuit;
class DailyCard;
struct RatePrompts;

// The start scene: a play button per mode with its name, a line on its
// rules and the best score,
// how-to-play buttons, the player's name, leaderboards, rating, settings,
// the version (and an update button when one is out). The back key asks
// before leaving the game.
class Home : public Fundamental::GUI::HomeWindowBase {
public:
    // Layout, design units (origin at the centre, y up).
    static constexpr float LOGO_Y = 468;
    static constexpr float LOGO_TILE = 96;
    static constexpr float LOGO_SPACING = 10;
    static constexpr float LOGO_TEXT_SIZE = 64;
    static constexpr float TAGLINE_Y = 380;
    static constexpr float NAME_Y = 310;
    static constexpr float NAME_BUTTON_WIDTH = 420;
    static constexpr float NAME_BUTTON_HEIGHT = 72;
    static constexpr float DAILY_Y = 206;  // the daily challenge's card, above the modes
    static constexpr float FIRST_MODE_Y = 90;
    static constexpr float MODE_STEP = 100;
    static constexpr float MODE_WIDTH = 520;
    static constexpr float MODE_HEIGHT = 88;
    static constexpr float HELP_SIDE = 96;
    static constexpr float HELP_GAP = 16;
    static constexpr float MODE_TILE = 40;
    static constexpr float MODE_NAME_Y = 16;   // the name and best on the upper line of a row
    static constexpr float MODE_LINE_Y = -24;  // the description under them
    static constexpr float MODE_LINE_SIZE = 22;
    static constexpr float BAR_Y = -520;
    static constexpr float BAR_WIDTH = 200;
    static constexpr float BAR_HEIGHT = 84;
    static constexpr float BAR_GAP = 16;
    static constexpr float VERSION_Y = -600;
    static constexpr int MAX_MODES = 6;  // as many as fit between the name and the bar
    // Landscape: two columns at full size in a 1366 x 768 box, the name and
    // the buttons on the left, the modes on the right.
    static constexpr float WIDE_LEFT_X = -330;
    static constexpr float WIDE_RIGHT_X = 330;
    static constexpr float WIDE_LOGO_Y = 190;
    static constexpr float WIDE_TAGLINE_Y = 100;
    static constexpr float WIDE_NAME_Y = 20;
    static constexpr float WIDE_BAR_Y = -215;
    static constexpr float WIDE_DAILY_Y = -102;
    static constexpr float WIDE_VERSION_Y = -318;
    static constexpr float WIDE_FIRST_MODE_Y = 280;
    static constexpr const char* EXIT_QUESTION = "Do you really want to exit this game?";

    // One play button: the mode it plays and the texts it shows.
    struct ModeRow {
        std::string modeId;
        Engine::Button* play = nullptr;
        Engine::Button* help = nullptr;
        Engine::Text* name = nullptr;
        Engine::Text* best = nullptr;
        Engine::Text* description = nullptr;
    };
    struct Nodes {
        std::vector<ModeRow> modes;
        Engine::Text* txtUserName = nullptr;
        Engine::Button* changeName = nullptr;
        Engine::Button* leaderBoard = nullptr;
        Engine::Button* rateMe = nullptr;
        Engine::Button* settings = nullptr;
        Engine::Text* txtAppVersion = nullptr;
        Engine::Button* goUpdateApp = nullptr;
        DailyCard* daily = nullptr;
    };

    Home(Engine::Node& node, Nodes nodes);
    ~Home() override;

    // The modes are those of the master data when the copy is made.
    static std::unique_ptr<Engine::Node> MakeTemplate(Engine::FrameLoop& loop, Blocks::ThemeSystem& themes,
                                                      Engine::Input& input);

    void Inject(Engine::Container& container) override;
    void OnShow(const Fundamental::GUI::WindowArgs& args) override;
    void OnBackKey() override;
    // A wide screen gets the two-column layout, a tall one the column the
    // template was built as.
    void OnScreenLayout(const Engine::ScreenLayout& layout) override;

    void OnClickGotoGame(const std::string& modeId);
    void GotoTutorial(const std::string& modeId);
    void OpenLeaderBoardWithID(const std::string& id);
    void ShowRateMeDialog();
    void OnClickChangeName();
    void OpenSettings();
    void OpenUpdateApp();
    void SetupName();
    void SetupBestScores();

    const Nodes& GetNodes() const { return _nodes; }

private:
    // Hides this scene (when it is up) and opens a game of `argument`.
    void OpenGame(const std::any& argument);

    Nodes _nodes;
    Fundamental::ILeaderBoards* _leaderBoardSubSystem = nullptr;
    Fundamental::IPlayerName* _playerName = nullptr;
    RatePrompts* _prompts = nullptr;
    AppQuit* _quit = nullptr;
    bool _leaving = false;
    // Every part's place as built (portrait), to come back to.
    std::vector<std::pair<Engine::NodeRef<Engine::Node>, Engine::Vector3>> _portraitPlaces;
    // Held by reference that notices when the node is gone: children may go first.
    std::vector<std::pair<Engine::NodeRef<Engine::Button>, Engine::Event<>::Id>> _clicks;
};

}  // namespace App
