/*
 * Hides the window when the player agrees. The tap listener captures this, so the destructor
 * removes it if the button still exists.
 */
#include "gui/windows/GDPR.h"

#include "gui/BaseBuilder.h"

namespace Fundamental::GUI {

GDPR::GDPR(Engine::Node& node, Engine::Button* agree) : BaseScene(node), _agree(agree) {
    if (agree) _agreeListener = agree->OnClick().Add([this] { OnAgree(); });
}

GDPR::~GDPR() {
    if (Engine::Button* agree = _agree.Get()) agree->OnClick().Remove(_agreeListener);
}

void GDPR::OnAgree() { Hide({}); }

}  // namespace Fundamental::GUI
