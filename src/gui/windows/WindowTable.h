#pragma once
#include "gui/GroupDialog.h"
#include "gui/GroupScene.h"
#include "gui/windows/ConfirmDialog.h"
#include "gui/windows/EditNameDialog.h"
#include "gui/windows/EnjoyingDialog.h"
#include "gui/windows/FinishGame.h"
#include "gui/windows/GDPR.h"
#include "gui/windows/Game.h"
#include "gui/windows/Home.h"
#include "gui/windows/InterstitialCard.h"
#include "gui/windows/LeaderBoardDialog.h"
#include "gui/windows/MenuInGame.h"
#include "gui/windows/RateMeDialog.h"
#include "gui/windows/ReviveDialog.h"
#include "gui/windows/RewardedCard.h"
#include "gui/windows/Settings.h"
#include "gui/windows/SoundSettingDialog.h"

namespace Fundamental::GUI {

// The one list of the game's windows: class, group, template path and the
// title of the plain built-in template. The registry (Resources) and the
// built-in templates (WindowTemplates) both walk it, so a window is added
// in one place. `visit` is called as visit.template operator()<W, G>(path, title).
struct WindowTable {
    template <class Visitor>
    static void ForEach(Visitor&& visit) {
        visit.template operator()<ConfirmDialog, GroupDialog>("Dialogs/Confirm", "");
        visit.template operator()<EditNameDialog, GroupDialog>("Dialogs/EditName", "Your name");
        visit.template operator()<EnjoyingDialog, GroupDialog>("Enjoying/Enjoying", "Enjoying Brixo?");
        visit.template operator()<FinishGame, GroupDialog>("FinishGame/FinishGame", "Game over");
        visit.template operator()<Game, GroupScene>("Game/Game", "");
        visit.template operator()<GDPR, GroupScene>("GDPR/GDPR", "Your data in Brixo");
        visit.template operator()<Home, GroupScene>("Home/Home", "Brixo");
        visit.template operator()<Settings, GroupDialog>("Home/Settings", "Settings");
        visit.template operator()<LeaderBoardDialog, GroupDialog>("LeaderBoard/LeaderBoardDialog", "Leaderboard");
        visit.template operator()<MenuInGame, GroupDialog>("MenuInGame/MenuInGame", "Paused");
        visit.template operator()<RateMeDialog, GroupDialog>("RateMe/RateMe", "Rate Brixo");
        visit.template operator()<ReviveDialog, GroupDialog>("Revive/Revive", "Keep playing?");
        visit.template operator()<SoundSettingDialog, GroupDialog>("SoundSettingDialog", "Sound");
        visit.template operator()<InterstitialCard, GroupDialog>("Ads/Interstitial", "");
        visit.template operator()<RewardedCard, GroupDialog>("Ads/Rewarded", "");
    }
};

}  // namespace Fundamental::GUI
