#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "gui/windows/EditNameDialogBase.h"
#include "services/authen/AuthenSubSystem.h"

namespace Fundamental::Authen {

// The name dialog as the services build it: the window the registry knows
// as GUI::EditNameDialog. A name is stored (and sent) only when it passes
// the blacklist; otherwise the player is told and the dialog stays.
class EditNameDialog : public GUI::EditNameDialogBase {
public:
    EditNameDialog(Engine::Node& node, AuthenSubSystem& authenSubSystem, Engine::InputField* field, Engine::Button* ok,
                   Engine::Button* close);

    void OnShow(const GUI::WindowArgs& args) override;
    void OnTapOk();
    void OnTapClose() { Hide({}); }

    AuthenSubSystem& authen;
    Engine::InputField* ipName;
};

}  // namespace Fundamental::Authen
