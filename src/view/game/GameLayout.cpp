/*
 * Fills in the positions of the game screen's parts for one of two fixed arrangements. For() picks
 * by the screen's landscape flag, and BoardShift() measures any layout against the portrait board.
 * The result is plain data; no node is moved here.
 */
#include "view/game/GameLayout.h"

#include "view/game/BrixoView.h"
#include "view/game/GameViews.h"

namespace Blocks {

GameLayout GameLayout::Portrait() {
    GameLayout layout;
    layout.board = {0, BrixoView::BOARD_Y, 0};
    // The middle slot sits on the centre line: i - 1 runs -1, 0, 1, giving x = -230, 0, 230.
    for (int i = 0; i < SLOTS; ++i)
        layout.slots[static_cast<std::size_t>(i)] = {BrixoView::SLOT_SPACING * static_cast<float>(i - 1),
                                                     BrixoView::SLOT_Y, 0};
    layout.trophy = {0, BrixoView::TROPHY_Y, 0};
    layout.menu = {BrixoView::MENU_X, BrixoView::MENU_Y, 0};
    layout.tutorial = {BrixoView::TUTORIAL_X, BrixoView::TUTORIAL_Y, 0};
    layout.skip = {PORTRAIT_SKIP_X, PORTRAIT_SKIP_Y, 0};
    layout.score = {0, GameViews::SCORE_Y, 0};
    layout.modeName = {-GameViews::BOMB_COUNTER_X, GameViews::SCORE_Y, 0};
    layout.bombCounter = {GameViews::BOMB_COUNTER_X, GameViews::SCORE_Y, 0};
    layout.praise = {0, GameViews::PRAISE_Y, 0};
    // Copies the board's place, so the board must be set first.
    layout.notice = layout.board;
    layout.timer = {0, PORTRAIT_TIMER_Y, 0};
    return layout;
}

GameLayout GameLayout::Landscape(Engine::Vector2 screen) {
    GameLayout layout;
    layout.landscape = true;
    // Only stored: the positions below are constants and do not stretch with the screen.
    layout.screen = screen;
    layout.board = {LANDSCAPE_BOARD_X, 0, 0};
    // The same spacing around the panel's centre line: x = 100, 330, 560.
    for (int i = 0; i < SLOTS; ++i)
        layout.slots[static_cast<std::size_t>(i)] = {
            LANDSCAPE_PANEL_X + BrixoView::SLOT_SPACING * static_cast<float>(i - 1), LANDSCAPE_SLOT_Y, 0};
    layout.trophy = {LANDSCAPE_PANEL_X, LANDSCAPE_TROPHY_Y, 0};
    layout.menu = {LANDSCAPE_MENU_X, LANDSCAPE_MENU_Y, 0};
    layout.tutorial = {LANDSCAPE_TUTORIAL_X, LANDSCAPE_TUTORIAL_Y, 0};
    layout.skip = {LANDSCAPE_SKIP_X, LANDSCAPE_MENU_Y, 0};
    layout.score = {LANDSCAPE_PANEL_X, LANDSCAPE_SCORE_Y, 0};
    layout.modeName = {LANDSCAPE_PANEL_X - LANDSCAPE_SIDE_X, LANDSCAPE_SCORE_Y, 0};
    layout.bombCounter = {LANDSCAPE_PANEL_X + LANDSCAPE_SIDE_X, LANDSCAPE_SCORE_Y, 0};
    layout.praise = layout.board;
    layout.notice = layout.board;
    layout.timer = {LANDSCAPE_PANEL_X, LANDSCAPE_TIMER_Y, 0};
    return layout;
}

GameLayout GameLayout::For(const Engine::ScreenLayout& layout) {
    // Portrait leaves `screen` at its default size, whatever the design size passed in.
    return layout.landscape ? Landscape(layout.design) : Portrait();
}

Engine::Vector3 GameLayout::BoardShift() const {
    const Engine::Vector3 portrait{0, BrixoView::BOARD_Y, 0};
    // Zero in portrait; in landscape x is -333 - 0 = -333 and y is 0 - 110 = -110.
    return {board.x - portrait.x, board.y - portrait.y, board.z - portrait.z};
}

}  // namespace Blocks
