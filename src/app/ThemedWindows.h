#pragma once
#include <functional>
#include <string>

#include "engine/ui/Node.h"
#include "engine/ui/ScrollList.h"
#include "view/theme/ThemeSystem.h"

namespace App {

// Gives every fresh window the theme's colours: the window's own panel
// (the background of a full-screen scene, the panel colour of a dialog),
// cards, and texts outside buttons and drop-downs. Those keep their own
// colours, which read well on both themes.
class ThemedWindows {
public:
    static void Dress(Blocks::ThemeSystem& themes, Engine::Node& root);
    // The sound settings: the window, and every track row its list makes
    // later (rows are made as the list scrolls, after the window is dressed).
    static void DressSoundSettings(Blocks::ThemeSystem& themes, Engine::Node& root);
    // The leaderboard: the window, its list, the player's own pinned row and
    // every rank row the list makes later.
    static void DressLeaderBoard(Blocks::ThemeSystem& themes, Engine::Node& root);
    // Every row `list` makes from now on goes through `dressRow` first.
    static void DressRows(Engine::ScrollList& list, std::function<void(Engine::Node& row)> dressRow);
};

}  // namespace App
