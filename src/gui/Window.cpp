/*
 * Links a window to its builder and the facade; hiding goes through the builder, so the group can
 * run its animation and cleanup.
 */
#include "gui/Window.h"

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
