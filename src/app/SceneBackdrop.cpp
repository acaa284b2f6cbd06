#include "app/SceneBackdrop.h"

#include "app/ScreenKit.h"
#include "gui/GroupScene.h"
#include "view/theme/ThemeImage.h"

namespace App {

namespace {
// Past any window shape; the renderer clips it to the design area.
constexpr float SIDE = 8192;
}  // namespace

SceneBackdrop::SceneBackdrop(Engine::Node& root, Engine::FrameLoop& loop, Blocks::ThemeSystem& themes) : _loop(loop) {
    auto& image = root.AddChild<Engine::Image>("SceneBackdrop");
    image.SetSize({SIDE, SIDE});
    image.SetColor(ScreenKit::BACKGROUND);
    image.SetRaycastTarget(false);
    image.AddComponent<Blocks::ThemeImage>(themes, Blocks::ThemeEnum::BackGround);
    _image = &image;
    // After the tweens, so the frame drawn next sees this step's windows.
    _hook = _loop.AddFrameHook([this] { Follow(); });
    Follow();
}

SceneBackdrop::~SceneBackdrop() { _loop.RemoveFrameHook(_hook); }

void SceneBackdrop::Follow() {
    Engine::Image* image = _image.Get();
    if (!image) return;
    const auto* scenes = _gui ? _gui->FindGroup<Fundamental::GUI::GroupScene>() : nullptr;
    const bool covered = scenes && !scenes->InTransition() && !scenes->ShowBuilders().empty();
    if (image->ActiveSelf() == covered) image->SetActive(!covered);
}

}  // namespace App
