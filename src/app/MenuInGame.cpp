/*
 * Builds the pause panel and carries its buttons' choices to the window's listener. Resume, new
 * game and home each store what should follow, then Close requests an ad and hides the menu;
 * FinishHiding runs the stored action once the menu is gone. The leaderboard button skips that
 * path and calls the listener directly, with the menu still up.
 */
#include "app/MenuInGame.h"

#include "app/KeyboardButtons.h"
#include "app/ScreenKit.h"
#include "engine/Container.h"
#include "services/ads/Ads.h"

namespace App {

MenuInGame::MenuInGame(Engine::Node& node, Engine::Button& resume, Engine::Button& reset, Engine::Button& leaderBoard,
                       Engine::Button& home)
    : Fundamental::GUI::MenuInGameWindowBase(node),
      _resume(&resume),
      _reset(&reset),
      _leaderBoard(&leaderBoard),
      _home(&home) {
    _resumeClick = resume.OnClick().Add([this] { OnClickResume(); });
    _resetClick = reset.OnClick().Add([this] { OnClickReset(); });
    // Over the menu: the game stays paused behind both.
    _leaderBoardClick = leaderBoard.OnClick().Add([this] { OnTapShowLeaderBoard(); });
    _homeClick = home.OnClick().Add([this] { OnClickHome(); });
}

// The buttons may be destroyed before this component, so each reference is checked. A button that
// remains must drop its callback, which captured `this`.
MenuInGame::~MenuInGame() {
    if (auto* b = _resume.Get()) b->OnClick().Remove(_resumeClick);
    if (auto* b = _reset.Get()) b->OnClick().Remove(_resetClick);
    if (auto* b = _leaderBoard.Get()) b->OnClick().Remove(_leaderBoardClick);
    if (auto* b = _home.Get()) b->OnClick().Remove(_homeClick);
}

std::unique_ptr<Engine::Node> MenuInGame::MakeTemplate(Engine::TweenManager& tweens, Engine::RoutineHost& routines,
                                                       Engine::Input& input) {
    auto panel = ScreenKit::MakePanel("MenuInGame", {WIDTH, HEIGHT}, ScreenKit::PANEL, 36, tweens);
    ScreenKit::AddText(*panel, "Title", "Paused", ScreenKit::TITLE_SIZE, {WIDTH - 60, 64}, {0, TITLE_Y, 0});
    const Engine::Vector2 size{BUTTON_WIDTH, BUTTON_HEIGHT};
    auto& resume = ScreenKit::AddButton(*panel, "Resume", "Resume", size, {0, FIRST_BUTTON_Y, 0}, true);
    auto& reset =
        ScreenKit::AddButton(*panel, "NewGame", "New game", size, {0, FIRST_BUTTON_Y - BUTTON_STEP, 0}, false);
    auto& leaderBoard = ScreenKit::AddButton(*panel, "LeaderBoard", "Leaderboard", size,
                                             {0, FIRST_BUTTON_Y - 2 * BUTTON_STEP, 0}, false);
    auto& home = ScreenKit::AddButton(*panel, "Home", "Home", size, {0, FIRST_BUTTON_Y - 3 * BUTTON_STEP, 0}, false);
    // The order given here is Tab's order and matches the buttons from top to bottom. Resume
    // starts out ringed, so Enter alone resumes the game.
    panel
        ->AddComponent<KeyboardButtons>(routines, input,
                                        std::vector<Engine::Button*>{&resume, &reset, &leaderBoard, &home})
        .Select(0);
    panel->AddComponent<MenuInGame>(resume, reset, leaderBoard, home).OnValidate();
    return panel;
}

void MenuInGame::Inject(Engine::Container& container) {
    Fundamental::GUI::MenuInGameWindowBase::Inject(container);
    // Null when no ads are registered; Close then just hides.
    _ads = container.TryResolve<Fundamental::Ads::Ads>();
}

// Set `_finishHidingAction` before calling this, since FinishHiding reads it when the hiding ends.
void MenuInGame::Close(const char* placement) {
    if (_ads) _ads->Interstitial(placement);
    Hide();
}

void MenuInGame::OnClickResume() {
    // Clears any action left over, so resuming tells the listener nothing.
    _finishHidingAction = nullptr;
    Close("menu_resume");
}

void MenuInGame::OnClickReset() {
    _finishHidingAction = [this] { OnReset(); };
    Close("menu_reset");
}

void MenuInGame::OnClickHome() {
    _finishHidingAction = [this] { OnGotoHome(); };
    Close("menu_home");
}

void MenuInGame::FinishHiding() {
    Fundamental::GUI::MenuInGameWindowBase::FinishHiding();
    // Moved out first: the action may start things that show this menu again.
    auto action = std::move(_finishHidingAction);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly. Doing so
    // before the call keeps an action that is stored during it.
    _finishHidingAction = nullptr;
    if (action) action();
}

void MenuInGame::OnReset() {
    // Without a listener the choice ends here and the menu has simply closed.
    if (_listener) _listener->Reset();
}

void MenuInGame::OnGotoHome() {
    if (_listener) _listener->OnGotoHome();
}

void MenuInGame::OnTapShowLeaderBoard() {
    if (_listener) _listener->ShowLeaderBoard();
}

}  // namespace App
