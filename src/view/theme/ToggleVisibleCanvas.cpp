/*
 * Turns toggle changes into alpha fades on a canvas group. Each change blocks input at once,
 * replaces the running fade and sets the final input flags when the new one completes.
 */
#include "view/theme/ToggleVisibleCanvas.h"

#include "engine/ui/Node.h"

namespace Blocks {

ToggleVisibleCanvas::ToggleVisibleCanvas(Engine::Node& node, Engine::TweenManager& tweens,
                                         Engine::CanvasGroup& canvasGroup, Engine::Toggle& toggle)
    : Component(node),
      _tweens(tweens),
      _canvasGroup(&canvasGroup),
      _canvasNode(&canvasGroup.GetNode()),
      _toggle(&toggle) {
    _subscription = toggle.OnValueChanged().Add([this](bool on) { OnValueChanged(on); });
}

ToggleVisibleCanvas::~ToggleVisibleCanvas() {
    _fade.Kill();
    // The handler captures `this`, so it must not stay on a toggle that outlives this component.
    if (Engine::Toggle* toggle = _toggle.Get()) toggle->OnValueChanged().Remove(_subscription);
}

void ToggleVisibleCanvas::OnValueChanged(bool visible) {
    if (!_canvasNode) return;
    _canvasGroup->SetInteractable(false);
    _canvasGroup->SetBlocksRaycasts(false);
    // A fade still running would finish later and set the old value's flags.
    _fade.Kill();
    Engine::CanvasGroup* group = _canvasGroup;
    // The callbacks hold this reference to check that the group's node lives before using the raw
    // pointer.
    Engine::NodeRef<Engine::Node> alive = _canvasNode;
    // Starts from the current alpha: turned off at 0.4, the group fades from 0.4 to 0 without a
    // jump.
    _fade = _tweens
                .To<float>(group->Alpha(), visible ? 1.f : 0.f, FADE_SECONDS,
                           [group, alive](const float& alpha) {
                               if (alive) group->SetAlpha(alpha);
                           })
                .SetTarget(&group->GetNode())
                .OnComplete([group, alive, visible] {
                    if (!alive) return;
                    group->SetInteractable(visible);
                    group->SetBlocksRaycasts(visible);
                });
}

}  // namespace Blocks
