#pragma once
#include <string>

#include "engine/RoutineGroup.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"

namespace Blocks {

// Shows a mode's high score: it looks at the player record every
// `_frequency` seconds and counts up to a new value over `_timeChange`, so a
// record broken during play shows within half a second.
class HightScoreBinding {
public:
    HightScoreBinding(Engine::RoutineHost& routines, Engine::TweenManager& tweens, Engine::Text& text,
                      std::string modeId = "classic");
    ~HightScoreBinding();
    HightScoreBinding(const HightScoreBinding&) = delete;
    HightScoreBinding& operator=(const HightScoreBinding&) = delete;

    float _frequency = 0.5f;
    float _timeChange = 1;

    void SetModeId(const std::string& modeId);
    const std::string& ModeId() const { return _modeId; }
    int Shown() const { return hightScore; }

private:
    static int Stored(const std::string& modeId);
    void Show(int value);
    Engine::Routine Poll();

    Engine::TweenManager& _tweens;
    Engine::NodeRef<Engine::Text> _hightScore;
    std::string _modeId;
    int hightScore = 0;  // the value last counted up to
    Engine::Tween _change;
    Engine::RoutineGroup _routines;
};

}  // namespace Blocks
