#pragma once
#include <functional>

#include "gui/BaseDialog.h"

namespace Fundamental::GUI {

// Registered now so the window table is complete; its feature fills it in.
class ReviveDialogBase : public BaseDialog {
public:
    // Show argument 0: what the player chose, run once the dialog has hidden.
    struct Argument {
        std::function<void()> OnRevive;
        std::function<void()> OnCancle;
    };

    using BaseDialog::BaseDialog;
};

}  // namespace Fundamental::GUI
