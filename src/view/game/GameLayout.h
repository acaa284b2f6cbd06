#pragma once
#include <array>

#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/ui/ScreenLayout.h"

namespace Blocks {

// Where the game screen puts its parts, in design units from the screen's
// centre (y up). Portrait: the score on top, the board, the timer, then the
// three pieces in a row. Landscape: the board on the left and, on the
// right, the best and the score, the timer and the pieces; both sides
// together fill a 1366 x 768 box, centred in a wider screen.
struct GameLayout {
    static constexpr int SLOTS = 3;
    static constexpr float PORTRAIT_TIMER_Y = -245;
    // Landscape: the centre line of the right-hand side, and its rows.
    static constexpr float LANDSCAPE_BOARD_X = -333;
    static constexpr float LANDSCAPE_PANEL_X = 330;
    static constexpr float LANDSCAPE_TROPHY_Y = 250;
    static constexpr float LANDSCAPE_SCORE_Y = 120;
    static constexpr float LANDSCAPE_TIMER_Y = -30;
    static constexpr float LANDSCAPE_SLOT_Y = -200;
    static constexpr float LANDSCAPE_SIDE_X = 240;  // mode name and bomb counter, either side of the score
    static constexpr float LANDSCAPE_TUTORIAL_X = 310;
    static constexpr float LANDSCAPE_TUTORIAL_Y = 215;
    static constexpr float LANDSCAPE_MENU_X = 610;
    static constexpr float LANDSCAPE_MENU_Y = 311;
    static constexpr float PORTRAIT_SKIP_X = 250;
    static constexpr float PORTRAIT_SKIP_Y = -585;
    static constexpr float LANDSCAPE_SKIP_X = 470;

    bool landscape = false;
    Engine::Vector2 screen{Engine::ScreenLayout::PORTRAIT_WIDTH, Engine::ScreenLayout::PORTRAIT_HEIGHT};
    Engine::Vector3 board;
    std::array<Engine::Vector3, SLOTS> slots{};
    Engine::Vector3 trophy;
    Engine::Vector3 menu;
    Engine::Vector3 tutorial;
    Engine::Vector3 skip;  // the tutorial's Skip, clear of the board and the tray
    Engine::Vector3 score;
    Engine::Vector3 modeName;
    Engine::Vector3 bombCounter;  // the counter's row; its label sits above
    Engine::Vector3 praise;
    Engine::Vector3 notice;
    Engine::Vector3 timer;

    static GameLayout Portrait();
    static GameLayout Landscape(Engine::Vector2 screen);
    static GameLayout For(const Engine::ScreenLayout& layout);

    // How far the board moved from its portrait place: what is laid over
    // the board in world units (bombs) moves along with it.
    Engine::Vector3 BoardShift() const;
};

}  // namespace Blocks
