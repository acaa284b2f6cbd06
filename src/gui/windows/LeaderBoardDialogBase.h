#pragma once
#include <string>

#include "gui/BaseDialog.h"

namespace Fundamental::GUI {

// Registered now so the window table is complete; its feature fills it in.
class LeaderBoardDialogBase : public BaseDialog {
public:
    // The board to open: a mode (or "total") and a period; empty: the
    // feature's defaults.
    struct Argument {
        std::string mode = {};
        std::string lifeTime = {};
    };

    using BaseDialog::BaseDialog;
};

}  // namespace Fundamental::GUI
