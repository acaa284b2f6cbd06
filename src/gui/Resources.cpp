#include "gui/Resources.h"

#include <stdexcept>
#include <unordered_map>

#include "engine/TypeName.h"
#include "gui/GroupDialog.h"
#include "gui/GroupScene.h"
#include "gui/windows/ConfirmDialog.h"
#include "gui/windows/EditNameDialog.h"
#include "gui/windows/EnjoyingDialog.h"
#include "gui/windows/FinishGame.h"
#include "gui/windows/GDPR.h"
#include "gui/windows/Game.h"
#include "gui/windows/Home.h"
#include "gui/windows/LeaderBoardDialog.h"
#include "gui/windows/MenuInGame.h"
#include "gui/windows/RateMeDialog.h"
#include "gui/windows/ReviveDialog.h"
#include "gui/windows/Settings.h"
#include "gui/windows/SoundSettingDialog.h"

namespace Fundamental::GUI {

struct Resources::Table {
    std::vector<WindowMeta> ordered;
    std::unordered_map<std::type_index, size_t> byType;
};

Resources::Table& Resources::GetTable() {
    static Table table = [] {
        Table t;
        Registry(t, typeid(ConfirmDialog), typeid(GroupDialog), "Dialogs/Confirm");
        Registry(t, typeid(EditNameDialog), typeid(GroupDialog), "Dialogs/EditName");
        Registry(t, typeid(EnjoyingDialog), typeid(GroupDialog), "Enjoying/Enjoying");
        Registry(t, typeid(FinishGame), typeid(GroupDialog), "FinishGame/FinishGame");
        Registry(t, typeid(Game), typeid(GroupScene), "Game/Game");
        Registry(t, typeid(GDPR), typeid(GroupScene), "GDPR/GDPR");
        Registry(t, typeid(Home), typeid(GroupScene), "Home/Home");
        Registry(t, typeid(Settings), typeid(GroupDialog), "Home/Settings");
        Registry(t, typeid(LeaderBoardDialog), typeid(GroupDialog), "LeaderBoard/LeaderBoardDialog");
        Registry(t, typeid(MenuInGame), typeid(GroupDialog), "MenuInGame/MenuInGame");
        Registry(t, typeid(RateMeDialog), typeid(GroupDialog), "RateMe/RateMe");
        Registry(t, typeid(ReviveDialog), typeid(GroupDialog), "Revive/Revive");
        Registry(t, typeid(SoundSettingDialog), typeid(GroupDialog), "SoundSettingDialog");
        return t;
    }();
    return table;
}

void Resources::Registry(Table& table, const std::type_info& windowType, const std::type_info& groupType,
                         std::string path) {
    table.byType.emplace(windowType, table.ordered.size());
    table.ordered.emplace_back(windowType, groupType, std::move(path));
}

const WindowMeta& Resources::FindMeta(std::type_index type) {
    const Table& table = GetTable();
    auto it = table.byType.find(type);
    if (it == table.byType.end()) {
        throw std::out_of_range("No window registered for " + std::string(type.name()));
    }
    return table.ordered[it->second];
}

const std::vector<WindowMeta>& Resources::All() { return GetTable().ordered; }

}  // namespace Fundamental::GUI
