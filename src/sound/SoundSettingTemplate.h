#pragma once
#include <memory>

#include "engine/RoutineHost.h"
#include "engine/TweenManager.h"
#include "engine/ui/Node.h"

namespace Fundamental {
class Analytics;
}

namespace Fundamental::Sounds {

class Sounds;

// The sound settings dialog as the game draws it: two sliding switches,
// the track playing, a list of tracks (three rows in view) and Done.
// Laid out in design space (origin at the dialog's centre, y up).
class SoundSettingTemplate {
public:
    static constexpr float WIDTH = 600;
    static constexpr float HEIGHT = 860;
    static constexpr float ROW_HEIGHT = 96;
    static constexpr int ROWS_IN_VIEW = 3;
    // A track that could not be fetched: it comes once the content server answers.
    static constexpr const char* NOT_YET = "downloads when online";

    // Tweens, routines and sounds must outlive every copy.
    static std::unique_ptr<Engine::Node> Make(Engine::TweenManager& tweens, Engine::RoutineHost& host, Sounds& sounds,
                                              Analytics* analytics = nullptr);
};

}  // namespace Fundamental::Sounds
