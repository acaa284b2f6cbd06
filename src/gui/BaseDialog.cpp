/*
 * Places dialogs in the group whose type is GroupDialog.
 */
#include "gui/BaseDialog.h"

#include "gui/GroupDialog.h"

namespace Fundamental::GUI {

std::type_index BaseDialog::Group() const { return typeid(GroupDialog); }

}  // namespace Fundamental::GUI
