/*
 * Keeps a standalone effects toggle in step with the UserSound record. A routine waits for the
 * record, sets the toggle from it and only then subscribes, so user changes reach OnChange but the
 * initial value does not.
 */
#include "sound/ToggleFx.h"

#include <functional>

#include "data/Data.h"
#include "data/records/SoundRecords.h"
#include "engine/Wait.h"
#include "services/analytics/Analytics.h"

namespace Fundamental::Sounds {

ToggleFx::ToggleFx(Engine::Node& node, Engine::RoutineHost& host, Analytics* analytics, Engine::Toggle* toggle)
    : Component(node),
      _analytics(analytics),
      _toggle(toggle ? toggle : dynamic_cast<Engine::Toggle*>(&node)),
      _routines(host) {
    _routines.Start(Start());
}

ToggleFx::~ToggleFx() {
    // Stopped first, so the waiting routine cannot resume and subscribe during teardown.
    _routines.StopAll();
    if (Engine::Toggle* t = _toggle.Get(); t && _subscribed) t->OnValueChanged().Remove(_listener);
}

Engine::Routine ToggleFx::Start() {
    std::function<bool()> ready = [] { return Data::Get<UserSound>() != nullptr; };
    co_await Engine::Wait::Until(ready);
    Engine::Toggle* toggle = _toggle.Get();
    if (!toggle) co_return;
    toggle->SetIsOn(Data::Get<UserSound>()->enableSFX, false);
    _listener = toggle->OnValueChanged().Add([this](bool isOn) { OnChange(isOn); });
    // Tells the destructor that _listener holds a real id; the wait may not have finished by then.
    _subscribed = true;
}

void ToggleFx::OnChange(bool isOn) {
    const auto user = Data::Get<UserSound>();
    // A value equal to the stored one is neither saved nor logged.
    if (!user || user->enableSFX == isOn) return;
    user->enableSFX = isOn;
    Data::SaveRecord<UserSound>();
    if (_analytics) _analytics->LogEvent("change_sound", {{"fx", std::string(isOn ? "on" : "off")}});
}

}  // namespace Fundamental::Sounds
