/*
 * Ties window classes to their group, path and title as a walk made at compile time, since types
 * cannot be kept in an ordinary container. ForEach calls the visitor once per row, in the order
 * written, with the two types as template arguments and the strings as function arguments. A
 * visitor is therefore an object whose call operator is a template, such as a lambda with an
 * explicit template parameter list.
 */
#pragma once
#include "gui/GroupDialog.h"
#include "gui/GroupScene.h"
#include "gui/windows/ConfirmDialog.h"
#include "gui/windows/EditNameDialogBase.h"
#include "gui/windows/EnjoyingDialogBase.h"
#include "gui/windows/FinishGameWindowBase.h"
#include "gui/windows/GDPR.h"
#include "gui/windows/GameWindowBase.h"
#include "gui/windows/HomeWindowBase.h"
#include "gui/windows/InterstitialCard.h"
#include "gui/windows/LeaderBoardDialogBase.h"
#include "gui/windows/MenuInGameWindowBase.h"
#include "gui/windows/RateMeDialogBase.h"
#include "gui/windows/ReviveDialogBase.h"
#include "gui/windows/RewardedCard.h"
#include "gui/windows/SettingsWindowBase.h"
#include "gui/windows/SoundSettingDialogBase.h"
#include "gui/windows/WatchGameWindowBase.h"

namespace Fundamental::GUI {

// The one list of the game's windows: class, group, template path and the
// title of the plain built-in template. The registry (Resources) and the
// built-in templates (WindowTemplates) both walk it, so a window is added
// in one place. `visit` is called as visit.template operator()<W, G>(path, title).
struct WindowTable {
    // The same visitor object takes every row, so it may carry state from one to the next. The
    // word `template` in the calls is needed because the visitor's type is a parameter: without it
    // the `<` would be read as less-than.
    template <class Visitor>
    static void ForEach(Visitor&& visit) {
        // An empty title marks a window whose built-in template ignores the table's title;
        // ConfirmDialog, the game scene and the two ad cards have makers of their own.
        visit.template operator()<ConfirmDialog, GroupDialog>("Dialogs/Confirm", "");
        visit.template operator()<EditNameDialogBase, GroupDialog>("Dialogs/EditName", "Your name");
        visit.template operator()<EnjoyingDialogBase, GroupDialog>("Enjoying/Enjoying", "Enjoying Brixo?");
        visit.template operator()<FinishGameWindowBase, GroupDialog>("FinishGame/FinishGame", "Game over");
        visit.template operator()<GameWindowBase, GroupScene>("Game/Game", "");
        // This one has its own maker too, but the title is passed on to it.
        visit.template operator()<GDPR, GroupScene>("GDPR/GDPR", "Your data in Brixo");
        visit.template operator()<HomeWindowBase, GroupScene>("Home/Home", "Brixo");
        visit.template operator()<SettingsWindowBase, GroupDialog>("Home/Settings", "Settings");
        visit.template operator()<LeaderBoardDialogBase, GroupDialog>("LeaderBoard/LeaderBoardDialog", "Leaderboard");
        visit.template operator()<MenuInGameWindowBase, GroupDialog>("MenuInGame/MenuInGame", "Paused");
        visit.template operator()<RateMeDialogBase, GroupDialog>("RateMe/RateMe", "Rate Brixo");
        visit.template operator()<ReviveDialogBase, GroupDialog>("Revive/Revive", "Keep playing?");
        visit.template operator()<SoundSettingDialogBase, GroupDialog>("SoundSettingDialog", "Sound");
        visit.template operator()<WatchGameWindowBase, GroupDialog>("Watch/WatchGame", "Watch");
        visit.template operator()<InterstitialCard, GroupDialog>("Ads/Interstitial", "");
        visit.template operator()<RewardedCard, GroupDialog>("Ads/Rewarded", "");
    }
};

}  // namespace Fundamental::GUI
