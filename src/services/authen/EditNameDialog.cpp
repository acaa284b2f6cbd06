/*
 * Runs the name dialog: OK and submit both lead to OnTapOk, which checks the text locally before
 * handing it to the sign-in subsystem. The answer may come later, so _sending blocks a second
 * request and _open tells whether the player is still looking at the dialog when it arrives.
 */
#include "services/authen/EditNameDialog.h"

#include "data/Data.h"
#include "data/names/PlayerName.h"
#include "data/records/UserAuthen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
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
    if (ipName) ipName->OnSubmit().Add([this](const std::string&) { OnTapOk(); });
    if (close) close->OnClick().Add([this] { OnTapClose(); });
}

void EditNameDialog::OnShow(const GUI::WindowArgs& args) {
    GUI::EditNameDialogBase::OnShow(args);
    _open = true;
    const auto record = Data::Get<UserAuthen>();
    // A stored name that no longer passes is not offered again.
    if (ipName && record) ipName->SetText(BlackListSubSystem::Refusal(record->name) ? "" : record->name);
    // Typing goes to the name at once.
    if (ipName) ipName->Focus();
}

void EditNameDialog::OnHide(const GUI::WindowArgs& args) {
    _open = false;
    GUI::EditNameDialogBase::OnHide(args);
}

void EditNameDialog::OnTapOk() {
    if (_sending) return;  // the first tap's answer decides
    const std::string text = ipName ? ipName->GetText() : std::string();
    if (auto why = BlackListSubSystem::Refusal(text)) return Sorry(*why);
    // Set before the call because the answer can come inside it, as when signed out; setting it
    // afterwards would leave the dialog blocked.
    _sending = true;
    std::weak_ptr<bool> alive = _alive;
    authen.SetAndSyncUserName(text, [this, alive](bool stored, const std::string& why) {
        if (alive.expired()) return;
        // Cleared before the _open check, otherwise a dialog closed during the request would
        // ignore OK when shown again.
        _sending = false;
        if (!_open) return;  // closed while the service was asked
        if (!stored) return Sorry(why);
        Hide({});
    });
}

void EditNameDialog::Sorry(const std::string& why) {
    // The reason may be the service's own text of any length, so just a prefix of it is shown.
    if (Gui())
        Gui()->Show<GUI::ConfirmDialog>(
            {GUI::ConfirmArg::Build("Sorry!", std::string(Engine::Utf8::Prefix(why, Engine::Text::OUTSIDE_LABEL)),
                                    {GUI::ButtonArg::Build("OK", true, {})})});
}

}  // namespace Fundamental::Authen
