#pragma once
#include "gui/Group.h"

namespace Fundamental::GUI {

// The layer of full-screen scenes.
class GroupScene : public Group {
public:
    using Group::Group;
};

}  // namespace Fundamental::GUI
