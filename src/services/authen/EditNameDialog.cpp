#include "services/authen/EditNameDialog.h"

#include "data/Data.h"
#include "data/names/PlayerName.h"
#include "data/records/UserAuthen.h"
#include "gui/GUI.h"
#include "gui/windows/ConfirmArg.h"
#include "gui/windows/ConfirmDialog.h"
#include "services/authen/BlackListSubSystem.h"

namespace Fundamental::Authen {

EditNameDialog::EditNameDialog(Engine::Node& node, AuthenSubSystem& authenSubSystem, Engine::InputField* field,
                               Engine::Button* ok, Engine::Button* close)
    : GUI::EditNameDialogBase(node), authen(authenSubSystem), ipName(field) {
    if (ipName) ipName->SetCharacterLimit(static_cast<int>(PlayerName::MAX_CODE_POINTS));
    if (ok) ok->OnClick().Add([this] { OnTapOk(); });
    if (close) close->OnClick().Add([this] { OnTapClose(); });
}

void EditNameDialog::OnShow(const GUI::WindowArgs& args) {
    GUI::EditNameDialogBase::OnShow(args);
    const auto record = Data::Get<UserAuthen>();
    if (ipName && record) ipName->SetText(record->name);
}

void EditNameDialog::OnTapOk() {
    const std::string text = ipName ? ipName->GetText() : std::string();
    const std::string lowered = PlayerName::Lower(text);
    if (lowered.empty() || BlackListSubSystem::IsBlackList(lowered)) {
        if (Gui())
            Gui()->Show<GUI::ConfirmDialog>(
                {GUI::ConfirmArg::Build("Sorry!", "This name is inappropriate. Please choose another",
                                        {GUI::ButtonArg::Build("OK", true, {})})});
        return;
    }
    authen.SetAndSyncUserName(text);
    Hide({});
}

}  // namespace Fundamental::Authen
