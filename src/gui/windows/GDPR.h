#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "gui/BaseScene.h"

namespace Fundamental::GUI {

// The first-run notice about the data the game keeps. Agreeing (its button
// or the back key) hides it; it stores nothing itself.
class GDPR : public BaseScene {
public:
    GDPR(Engine::Node& node, Engine::Button* agree);
    ~GDPR() override;

    void OnAgree();
    void OnBackKey() override { OnAgree(); }
    Engine::Selectable* SafeControl() const override { return _agree.Get(); }

private:
    Engine::NodeRef<Engine::Button> _agree;
    Engine::Event<>::Id _agreeListener = 0;
};

}  // namespace Fundamental::GUI
