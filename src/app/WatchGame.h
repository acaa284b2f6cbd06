#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "engine/FrameLoop.h"
#include "engine/RoutineGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"
#include "gui/windows/WatchGameWindowBase.h"
#include "view/game/BrixoView.h"
#include "view/game/GameViews.h"
#include "view/game/ReplayPlayer.h"
#include "view/theme/ThemeSystem.h"

namespace Fundamental {
class ILeaderBoards;
}

namespace App {

// A verified game played back, full screen over whatever was showing: the
// game's own board and views dealt from the game's seed, its moves at 1x or
// 4x, with pause and step. Nothing here saves, reports or counts: the view
// has no listener that would, and it is marked as watching. A game from a
// board is fetched from the score service first; one just finished comes
// with its moves.
class WatchGame : public Fundamental::GUI::WatchGameWindowBase {
public:
    static constexpr const char* FETCHING = "Fetching the game...";
    static constexpr const char* UNREACHABLE = "Can't reach the score service, so this game can't be shown.";
    static constexpr const char* GONE = "This game is no longer on a board.";
    static constexpr const char* OVER = "End of the game";
    static constexpr float BAR_HEIGHT = 72;
    static constexpr float BUTTON_WIDTH = 150;
    static constexpr float BUTTON_GAP = 16;
    static constexpr float TITLE_SIZE = 30;
    static constexpr float STATUS_SIZE = 26;

    struct Services {
        Engine::FrameLoop& loop;
        Blocks::ThemeSystem& themes;
        Engine::Input& input;
        Fundamental::ILeaderBoards* leaderBoards = nullptr;
    };
    struct Nodes {
        Engine::Text* title = nullptr;
        Engine::Text* status = nullptr;
        Engine::Node* bar = nullptr;
        Engine::Button* pause = nullptr;
        Engine::Button* step = nullptr;
        Engine::Button* speed = nullptr;
        Engine::Button* close = nullptr;
    };

    WatchGame(Engine::Node& node, Services services, Nodes nodes);
    ~WatchGame() override;
    WatchGame(const WatchGame&) = delete;
    WatchGame& operator=(const WatchGame&) = delete;

    // A logged game as brixo-sim play --save-log writes it: {"mode", "seed",
    // "moves", "score"}; none (logged) when the file cannot be read as one.
    static std::optional<Argument> ReadLogFile(const std::filesystem::path& file);

    static std::unique_ptr<Engine::Node> MakeTemplate(Services services,
                                                      const std::function<void(Engine::Node&)>& dress);

    void OnShow(const Fundamental::GUI::WindowArgs& args) override;
    void FinishShowing() override;
    void FinishHiding() override;
    void OnScreenLayout(const Engine::ScreenLayout& layout) override;

    void TogglePause();
    void Step();
    void ToggleSpeed();

    Blocks::ReplayPlayer& Player() const { return *_player; }
    Blocks::BrixoView& View() const { return *_view; }
    const std::string& Status() const { return _status; }
    const Nodes& Parts() const { return _nodes; }

private:
    // Plays the game of `argument`; false (the reason shown) when it cannot.
    bool Start(const Argument& argument);
    void Fetch(const std::string& gameId);
    void SetStatus(const std::string& text);
    void ShowTitle();
    void ShowControls();
    Engine::Routine Follow();

    Services _services;
    Nodes _nodes;
    Argument _argument;
    std::string _status;
    std::string _shownProgress;
    // Declared before the view's parts they follow; the player goes first.
    std::unique_ptr<Blocks::BrixoView> _view;
    std::unique_ptr<Blocks::GameViews> _gameViews;
    std::unique_ptr<Blocks::ReplayPlayer> _player;
    std::unique_ptr<Engine::RoutineGroup> _routines;
    // A fetch may answer after the window hid or showed another game.
    std::shared_ptr<int> _showing = std::make_shared<int>(0);
    // Held by reference that notices when the node is gone: children may go first.
    std::vector<std::pair<Engine::NodeRef<Engine::Button>, Engine::Event<>::Id>> _clicks;
};

}  // namespace App
