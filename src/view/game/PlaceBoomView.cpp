/*
 * Draws one bomb as a dark disc with its countdown on top, and animates its arrival and its
 * explosion. Setup gives the view a bomb and a cell and can be called again on a used view, since
 * the idle clip sets both opacity and scale anew.
 */
#include "view/game/PlaceBoomView.h"

#include "view/board/UnitView.h"

namespace Blocks {

PlaceBoomView::PlaceBoomView(Engine::TweenManager& tweens, std::string name) : Node(std::move(name)) {
    SetSize({50, 50});
    auto& picture = AddChild<Engine::Image>("Picture");
    picture.SetSize({46, 46});
    // Half of the 46-unit side, which rounds the square into a full circle.
    picture.SetCornerRadius(23);
    picture.SetColor({0.15f, 0.15f, 0.18f, 1});
    remainTimesLabel = &AddChild<Engine::Text>("RemainTimes");
    remainTimesLabel->SetFontSize(26);
    remainTimesLabel->SetColor({1, 0.85f, 0.3f, 1});
    animator = &AddComponent<Engine::Animator>(tweens);
    // A returned view was left faded out by "explode": "idle" brings it back.
    animator->AddClip(
        Engine::AnimationClip(ANIM_IDLE, IDLE_SECONDS, "Resting").Fade(1, 1).Scale(0.3f, 1, Engine::Ease::OutBack));
    animator->AddClip(Engine::AnimationClip(ANIM_EXPLODE, EXPLODE_SECONDS, EXPLODED)
                          .Fade(1, 0, Engine::Ease::InQuad)
                          .Scale(1, 2.2f, Engine::Ease::OutQuad));
}

// The model is copied before the label is refreshed, because UpdateRemainTimes reads the number
// from that copy. The position is taken from the cell once, in world space, so the bomb may have a
// different parent than the cell.
void PlaceBoomView::Setup(const Boom::PlaceBoom& placeBoom, const UnitView& cell) {
    model = placeBoom;
    UpdateRemainTimes();
    SetWorldPosition(cell.WorldPosition());
    animator->SetTrigger(ANIM_IDLE);
}

void PlaceBoomView::SetRemainTimes(int remainTimes) { remainTimesLabel->SetText(std::to_string(remainTimes)); }

// Only starts the clip; the view itself stays, faded out, in the "Exploded" state.
void PlaceBoomView::AnimExplore() { animator->SetTrigger(ANIM_EXPLODE); }

}  // namespace Blocks
