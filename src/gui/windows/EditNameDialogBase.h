#pragma once
#include "gui/BaseDialog.h"

namespace Fundamental::GUI {

// Registered now so the window table is complete; its feature fills it in.
class EditNameDialogBase : public BaseDialog {
public:
    using BaseDialog::BaseDialog;
};

}  // namespace Fundamental::GUI
