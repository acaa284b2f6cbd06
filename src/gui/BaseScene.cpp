/*
 * Places scenes in GroupScene unless a subclass overrides the choice.
 */
#include "gui/BaseScene.h"

#include "gui/GroupScene.h"

namespace Fundamental::GUI {

std::type_index BaseScene::Group() const { return typeid(GroupScene); }

}  // namespace Fundamental::GUI
