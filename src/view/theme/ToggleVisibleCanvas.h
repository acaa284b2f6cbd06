#pragma once
#include "engine/Tween.h"
#include "engine/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Toggle.h"

namespace Blocks {

// Fades a group of widgets in while a toggle is on and out while it is off.
// The group takes no input during the fade; afterwards it takes input
// exactly when it is shown.
class ToggleVisibleCanvas final : public Engine::Component {
public:
    static constexpr float FADE_SECONDS = 0.25f;

    ToggleVisibleCanvas(Engine::Node& node, Engine::TweenManager& tweens, Engine::CanvasGroup& canvasGroup,
                        Engine::Toggle& toggle);
    ~ToggleVisibleCanvas() override;

private:
    void OnValueChanged(bool visible);

    Engine::TweenManager& _tweens;
    Engine::CanvasGroup* _canvasGroup;
    Engine::NodeRef<Engine::Node> _canvasNode;  // whether the group still lives
    Engine::NodeRef<Engine::Toggle> _toggle;
    Engine::Event<bool>::Id _subscription = 0;
    Engine::Tween _fade;
};

}  // namespace Blocks
