/*
 * Supplies the stored player name in its displayable form and opens the dialog that changes it.
 */
#include "services/authen/AuthenPlayerName.h"

#include "data/Data.h"
#include "data/records/UserAuthen.h"
#include "services/authen/BlackListSubSystem.h"
#include "gui/windows/EditNameDialogBase.h"

namespace Fundamental::Authen {

std::string AuthenPlayerName::Name() const {
    const auto record = Data::Get<UserAuthen>();
    return record ? BlackListSubSystem::Shown(record->name, record->playerId) : std::string();
}

bool AuthenPlayerName::EditName(std::function<void()> done) {
    if (!_gui) return false;
    // The callback hangs on hiding, not on storing, so done also runs when the player closes the
    // dialog without a new name.
    _gui->Show<GUI::EditNameDialogBase>()->OnHide({}, [done](GUI::EditNameDialogBase&) {
        if (done) done();
    });
    return true;
}

}  // namespace Fundamental::Authen
