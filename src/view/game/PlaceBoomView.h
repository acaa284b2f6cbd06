#pragma once
#include <string>

#include "engine/TweenManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/board/PlaceBoom.h"

namespace Blocks {

class UnitView;

// One bomb on the board: its picture and the countdown it was last given.
class PlaceBoomView : public Engine::Node {
public:
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_EXPLODE = "explode";
    static constexpr const char* EXPLODED = "Exploded";  // held after "explode"
    static constexpr float IDLE_SECONDS = 0.3f;
    static constexpr float EXPLODE_SECONDS = 0.6f;

    explicit PlaceBoomView(Engine::TweenManager& tweens, std::string name = "PlaceBoom");

    Engine::Text* remainTimesLabel = nullptr;
    Engine::Animator* animator = nullptr;

    void Setup(const Boom::PlaceBoom& placeBoom, const UnitView& cell);
    // Shows the countdown of the bomb this view was given (its copy).
    void UpdateRemainTimes() { SetRemainTimes(model.remainTimes); }
    void SetRemainTimes(int remainTimes);
    void AnimExplore();

    const Boom::PlaceBoom& Model() const { return model; }
    // A new countdown for the same bomb.
    void SetModel(const Boom::PlaceBoom& placeBoom) { model = placeBoom; }
    // Bombs are told apart by their cell: a cell holds one bomb at most.
    bool Shows(const Boom::PlaceBoom& placeBoom) const { return placeBoom.GetPosition() == model.GetPosition(); }

private:
    Boom::PlaceBoom model;
};

}  // namespace Blocks
