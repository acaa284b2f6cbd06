#pragma once
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "gui/windows/EditNameDialogBase.h"
#include "services/authen/AuthenSubSystem.h"

namespace Fundamental::Authen {

// The name dialog as the services build it: the window the registry knows
// as GUI::EditNameDialog. A name is stored (and sent) only when it passes
// the game's own check and, signed in, the service's; otherwise the player
// is told why and the dialog stays.
class EditNameDialog : public GUI::EditNameDialogBase {
public:
    EditNameDialog(Engine::Node& node, AuthenSubSystem& authenSubSystem, Engine::InputField* field, Engine::Button* ok,
                   Engine::Button* close);

    void OnShow(const GUI::WindowArgs& args) override;
    void OnHide(const GUI::WindowArgs& args) override;
    void OnTapOk();
    void OnTapClose() { Hide({}); }
    // Whether a name is out to the service and its answer not yet in.
    bool Sending() const { return _sending; }

    AuthenSubSystem& authen;
    Engine::InputField* ipName;

private:
    void Sorry(const std::string& why);

    bool _open = false;
    bool _sending = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Fundamental::Authen
