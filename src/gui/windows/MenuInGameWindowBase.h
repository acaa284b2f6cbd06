#pragma once
#include "gui/BaseDialog.h"
#include "gui/windows/IMenuInGameListener.h"

namespace Fundamental::GUI {

// The in-game menu as the window framework knows it: it passes the
// player's choice to its listener (the game scene). The app's menu, with
// its buttons and interstitials, derives from it.
class MenuInGameWindowBase : public BaseDialog {
public:
    using BaseDialog::BaseDialog;

    void SetListener(IMenuInGameListener* listener) { _listener = listener; }
    IMenuInGameListener* Listener() const { return _listener; }

protected:
    IMenuInGameListener* _listener = nullptr;
};

}  // namespace Fundamental::GUI
