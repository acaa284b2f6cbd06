/*
 * Passes show and hide requests, with their arguments, to the listener and ties the builder to its
 * window.
 */
#include "gui/BaseBuilder.h"

#include "gui/Window.h"

namespace Fundamental::GUI {

void BaseBuilder::Show(WindowArgs args) {
    showingArgs = std::move(args);
    if (_builderListener) _builderListener->OnWindowShow(shared_from_this());
}

void BaseBuilder::Hide(WindowArgs args) {
    hidingArgs = std::move(args);
    if (_builderListener) _builderListener->OnWindowHide(shared_from_this());
}

void BaseBuilder::SetWindow(::Fundamental::GUI::Window* window) {
    _window = window;
    // A raw pointer cannot tell when its window is gone; Window() asks this reference instead.
    _windowNode = window ? Engine::NodeRef<Engine::Node>(window->GetNode()) : Engine::NodeRef<Engine::Node>();
}

}  // namespace Fundamental::GUI
