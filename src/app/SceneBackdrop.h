#pragma once
#include "engine/FrameLoop.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeRef.h"
#include "gui/GUI.h"
#include "view/theme/ThemeSystem.h"

namespace App {

// The theme's background beneath every window, drawn only while no scene
// covers the screen: a scene fading out before the next fades in shows it
// instead of a black frame. A still scene covers it, so it costs no fill.
class SceneBackdrop {
public:
    // Under everything `root` holds later: make it before the windows.
    SceneBackdrop(Engine::Node& root, Engine::FrameLoop& loop, Blocks::ThemeSystem& themes);
    ~SceneBackdrop();
    SceneBackdrop(const SceneBackdrop&) = delete;
    SceneBackdrop& operator=(const SceneBackdrop&) = delete;

    // The window framework whose scenes it watches.
    void Watch(Fundamental::GUI::GUI& gui) { _gui = &gui; }
    bool Shown() const { return _image && _image->ActiveSelf(); }

private:
    void Follow();

    Engine::FrameLoop& _loop;
    Engine::NodeRef<Engine::Image> _image;
    Fundamental::GUI::GUI* _gui = nullptr;
    Engine::FrameLoop::HookId _hook = 0;
};

}  // namespace App
