#include "gui/Window.h"

#include <algorithm>

#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Node.h"
#include "gui/BaseBuilder.h"
#include "gui/GUI.h"
#include "gui/Group.h"

namespace Fundamental::GUI {

std::type_index Window::Group() const { return typeid(::Fundamental::GUI::Group); }

void Window::OnScreenLayout(const Engine::ScreenLayout& layout) {
    Engine::Node& node = GetNode();
    if (!_portraitSize) _portraitSize = node.Size();
    const bool fullScreen = _portraitSize->x >= Engine::ScreenLayout::PORTRAIT_WIDTH &&
                            _portraitSize->y >= Engine::ScreenLayout::PORTRAIT_HEIGHT;
    float fit = layout.PortraitFit();
    // A dialog is a panel, not a screen: in a wide layout it is sized to the
    // screen's height (never past its design size), not shrunk with the
    // whole portrait column, so its text stays as large as the height allows.
    if (!fullScreen && layout.landscape && _portraitSize->x > 0 && _portraitSize->y > 0)
        fit = std::min({1.f, layout.design.y * DIALOG_HEIGHT_SHARE / _portraitSize->y,
                        layout.design.x * DIALOG_HEIGHT_SHARE / _portraitSize->x});
    node.SetLayoutScale(fit);
    if (fullScreen && fit > 0)
        node.SetSize(
            {std::max(_portraitSize->x, layout.design.x / fit), std::max(_portraitSize->y, layout.design.y / fit)});
}

// Fills just the null pointers, so an animator or canvas group set earlier is kept.
void Window::OnValidate() {
    if (!_animator) _animator = GetNode().GetComponent<Engine::Animator>();
    if (!_canvasGroup) _canvasGroup = GetNode().GetComponent<Engine::CanvasGroup>();
}

void Window::OnBackKey() { Hide({}); }

void Window::Inject(Engine::Container& container) {
    // When no GUI is bound, the pointer keeps its earlier value.
    if (GUI* gui = container.TryResolve<GUI>()) _gui = gui;
}

std::shared_ptr<BaseBuilder> Window::Hide(WindowArgs args) {
    if (!_builder) {
        Engine::Log::Warning("Window '" + GetNode().Name() + "' was not shown by a group; nothing hides it");
        return nullptr;
    }
    auto builder = _builder;  // Hide may run hooks that reset ours
    builder->Hide(std::move(args));
    return builder;
}

}  // namespace Fundamental::GUI
