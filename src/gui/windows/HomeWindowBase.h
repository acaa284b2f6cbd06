#pragma once
#include "gui/BaseScene.h"

namespace Fundamental::GUI {

// Registered now so the window table is complete; its feature fills it in.
class HomeWindowBase : public BaseScene {
public:
    using BaseScene::BaseScene;
};

}  // namespace Fundamental::GUI
