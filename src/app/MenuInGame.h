/*
 * Declares the pause menu's layout, its click handlers and the one pending action that links a
 * click to the end of the hiding. A handler sets the action, and FinishHiding consumes it.
 */
#pragma once
#include <functional>
#include <memory>

#include "engine/RoutineHost.h"
#include "engine/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/NodeRef.h"
#include "gui/windows/MenuInGameWindowBase.h"

namespace Fundamental::Ads {
class Ads;
}

namespace App {

// The in-game menu: resume, a new game, or home. Each close is an ad
// placement; the choice reaches the game scene once the menu has hidden.
class MenuInGame : public Fundamental::GUI::MenuInGameWindowBase {
public:
    static constexpr float WIDTH = 560;
    static constexpr float HEIGHT = 744;
    static constexpr float TITLE_Y = 250;
    static constexpr float FIRST_BUTTON_Y = 80;
    // Centre to centre: the four buttons sit at y 80, -44, -168 and -292, with gaps of 24. The
    // last ends at -342, which leaves 30 above the panel's lower edge at -372.
    static constexpr float BUTTON_STEP = 124;
    static constexpr float BUTTON_WIDTH = 400;
    static constexpr float BUTTON_HEIGHT = 100;

    MenuInGame(Engine::Node& node, Engine::Button& resume, Engine::Button& reset, Engine::Button& leaderBoard,
               Engine::Button& home);
    ~MenuInGame() override;

    static std::unique_ptr<Engine::Node> MakeTemplate(Engine::TweenManager& tweens, Engine::RoutineHost& routines,
                                                      Engine::Input& input);

    void Inject(Engine::Container& container) override;

    void OnClickResume();
    void OnClickReset();
    void OnClickHome();
    // Back counts as resume, including its ad placement.
    void OnBackKey() override { OnClickResume(); }
    void FinishHiding() override;

    void OnReset();
    void OnGotoHome();
    void OnTapShowLeaderBoard();

private:
    void Close(const char* placement);

    Fundamental::Ads::Ads* _ads = nullptr;
    // Empty means that nothing follows the hiding.
    std::function<void()> _finishHidingAction;
    Engine::NodeRef<Engine::Button> _resume, _reset, _leaderBoard, _home;
    // Needed to remove the callbacks in the destructor.
    Engine::Event<>::Id _resumeClick = 0, _resetClick = 0, _leaderBoardClick = 0, _homeClick = 0;
};

}  // namespace App
