#pragma once
#include <functional>
#include <memory>

#include "engine/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"
#include "gui/windows/FinishGameWindowBase.h"
#include "gui/windows/WatchGameWindowBase.h"
#include "view/board/BlockView.h"
#include "view/game/GameArgument.h"
#include "view/theme/ThemeSystem.h"

namespace Fundamental::Ads {
class Ads;
}
namespace Fundamental::Sounds {
class Sounds;
}

namespace App {

struct RatePrompts;
class DailyFinish;

// The end of a game: the final board in miniature, the score counted up
// beside the mode's best, a new game in place or the way home. Closing it
// is an ad placement, or the enjoying prompt when that is due.
class FinishGame : public Fundamental::GUI::FinishGameWindowBase {
public:
    // Layout, design units from the dialog's centre.
    static constexpr float WIDTH = 640;
    static constexpr float HEIGHT = 1000;
    static constexpr float TITLE_Y = 430;
    static constexpr float MODE_Y = 372;
    static constexpr float BOARD_Y = 140;
    static constexpr float MINI_CELL = 26;
    static constexpr float MINI_SPACING = 2;
    static constexpr float SCORE_LABEL_Y = -108;
    static constexpr float SCORE_Y = -168;
    static constexpr float SCORE_SIZE = 84;
    static constexpr float BEST_Y = -238;
    static constexpr float BUTTONS_Y = -336;
    static constexpr float BUTTON_WIDTH = 260;
    static constexpr float BUTTON_HEIGHT = 100;
    static constexpr float BUTTON_GAP = 24;
    static constexpr float LEADERBOARD_Y = -440;
    static constexpr float DAILY_ROW = 100;  // the day's attempt: Copy result below the leaderboard's row
    static constexpr float DAILY_ROW_Y = LEADERBOARD_Y - DAILY_ROW;
    static constexpr float WELL_SIDE = 300;
    static constexpr float LOOK_WIDTH = 120;
    static constexpr float LOOK_HEIGHT = 60;
    // Designer timings: the count-up and the fade that reveals the board.
    static constexpr float TIME_ANIM_SCORE = 0.8f;
    static constexpr float TIME_FACE = 0.2f;

    struct Nodes {
        Blocks::BlockView* miniBoard = nullptr;
        Engine::Text* txtScore = nullptr;
        Engine::Text* txtBest = nullptr;
        Engine::Text* txtMode = nullptr;  // the mode, and why the game ended
        Engine::CanvasGroup* canvasGroupPreview = nullptr;
        Engine::Button* reset = nullptr;
        Engine::Button* home = nullptr;
        Engine::Button* leaderBoard = nullptr;
        Engine::Button* look = nullptr;
        Engine::Button* watchAgain = nullptr;
        DailyFinish* daily = nullptr;  // the day's challenge: rank, streak, Copy result
    };

    FinishGame(Engine::Node& node, Engine::TweenManager& tweens, Nodes nodes);
    ~FinishGame() override;
    FinishGame(const FinishGame&) = delete;
    FinishGame& operator=(const FinishGame&) = delete;

    static std::unique_ptr<Engine::Node> MakeTemplate(Engine::FrameLoop& loop, Blocks::ThemeSystem& themes,
                                                      Engine::Input& input);

    void Inject(Engine::Container& container) override;

    void OnShow(const Fundamental::GUI::WindowArgs& args) override;
    void FinishShowing() override;
    void OnHide(const Fundamental::GUI::WindowArgs& args) override;

    void OnClickReset();
    void OnClickHome();
    void ShowLeaderBoard();
    // Plays the game just finished back from its own moves; no service needed.
    void WatchAgain();
    void HideCanvas();
    void ShowCanvas();

    int Score() const { return _score; }
    const Blocks::GameArgument& Argument() const { return _argument; }

    float _timeAnimScore = 0.1f;
    float _timeFace = 0.2f;

private:
    void ProcessClose(std::function<void()> eventHide, const char* placement);
    void FadePreview(float to);
    // The day's attempt has a row more, for Copy result.
    void MakeRoomForDaily(bool daily);

    Engine::TweenManager& _tweens;
    Nodes _nodes;
    Engine::NodeRef<Engine::Node> _root;
    Fundamental::Ads::Ads* _ads = nullptr;
    Fundamental::Sounds::Sounds* _sounds = nullptr;
    RatePrompts* _rateMeSystem = nullptr;
    int _score = 0;
    Blocks::GameArgument _argument = Blocks::GameArgument::Default();
    Fundamental::GUI::WatchGameWindowBase::Argument _watch;
    bool _closing = false;
    bool _previewHidden = false;
    // Held by reference that notices when the node is gone: children may go first.
    std::vector<std::pair<Engine::NodeRef<Engine::Button>, Engine::Event<>::Id>> _clicks;
};

}  // namespace App
