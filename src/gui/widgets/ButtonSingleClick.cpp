/*
 * Each click starts a Guard routine that turns the button off, waits `delay` seconds and turns it
 * on again. With no button given, the node itself is used if it is one; otherwise nothing is
 * subscribed.
 */
#include "gui/widgets/ButtonSingleClick.h"

#include "engine/Wait.h"

namespace Fundamental::GUI {

ButtonSingleClick::ButtonSingleClick(Engine::Node& node, Engine::RoutineHost& host, Engine::Button* button)
    : Component(node), _button(button ? button : dynamic_cast<Engine::Button*>(&node)), _routines(host) {
    if (Engine::Button* b = _button.Get()) _listener = b->OnClick().Add([this] { _routines.Start(Guard()); });
}

ButtonSingleClick::~ButtonSingleClick() {
    _routines.StopAll();
    // The listener captures `this`, so it must not outlast this component.
    if (Engine::Button* b = _button.Get()) b->OnClick().Remove(_listener);
}

Engine::Routine ButtonSingleClick::Guard() {
    if (Engine::Button* b = _button.Get()) b->SetInteractable(false);
    co_await Engine::Wait::Seconds(delay);
    // Looked up again because the button may have gone during the wait.
    if (Engine::Button* b = _button.Get()) b->SetInteractable(true);
}

}  // namespace Fundamental::GUI
