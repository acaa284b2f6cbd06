/*
 * Ties a switch to the stored player record: the constructor shows the stored choice, and a later
 * change is written to the record and saved.
 */
#include "app/NotificationToggle.h"

#include "data/Data.h"
#include "data/records/UserBlocks.h"

namespace App {

NotificationToggle::NotificationToggle(Engine::Node& node, Engine::Toggle& target)
    : Engine::Component(node), _target(&target) {
    const auto user = Fundamental::Data::Get<Blocks::UserBlocks>();
    // Set before the listener is added, so showing the stored choice never saves it. Without a
    // record the switch reads on.
    target.SetIsOn(user ? user->notificationEnable : true, false);
    _change = target.OnValueChanged().Add([this](bool on) { OnChanged(on); });
}

NotificationToggle::~NotificationToggle() {
    if (Engine::Toggle* target = _target.Get()) target->OnValueChanged().Remove(_change);
}

void NotificationToggle::OnChanged(bool on) {
    auto user = Fundamental::Data::Get<Blocks::UserBlocks>();
    if (!user) return;
    user->notificationEnable = on;
    Fundamental::Data::SaveRecord(*user);
}

}  // namespace App
