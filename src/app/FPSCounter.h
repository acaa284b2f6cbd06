#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/RoutineGroup.h"
#include "engine/ui/Component.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"

namespace Fundamental::Ads {
class Ads;
}

namespace App {

// A diagnostics readout: frames per real second, measured every
// `frequency` seconds of game time, red at 9 or less, green from 20.
// Its test hooks try the ads and the record reader from a diagnostics screen.
class FPSCounter : public Engine::Component {
public:
    // `realSeconds`: a clock of real time (the wall clock in the game).
    FPSCounter(Engine::Node& node, Engine::FrameLoop& loop, Engine::Text* text, std::function<double()> realSeconds,
               Fundamental::Ads::Ads* ads = nullptr);

    Engine::NodeRef<Engine::Text> text;
    float frequency = 0.3f;
    int FramesPerSec() const { return _framesPerSec; }

    // The shown value: frames over seconds, a half to the even neighbour.
    static int Rate(std::uint64_t frames, double seconds);

    // An interstitial at "finish_home".
    void ShowInterAds();
    // A rewarded video whose reward does nothing.
    void ShowAds();
    // Reads `json` as a player record the way a stored one is read, and
    // drops it; gives what could not be read. Text that is no JSON object
    // throws Json::DecodeError.
    std::vector<std::string> TestJson() const;
    std::string json;  // the record text TestJson reads

private:
    Engine::Routine Count();

    Engine::FrameLoop& _loop;
    Fundamental::Ads::Ads* _ads;
    std::function<double()> _realSeconds;
    int _framesPerSec = 0;
    Engine::RoutineGroup _routines;
};

}  // namespace App
