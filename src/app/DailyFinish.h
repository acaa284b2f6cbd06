#pragma once
#include <string>

#include "engine/FrameLoop.h"
#include "engine/RoutineGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Component.h"
#include "engine/ui/Text.h"
#include "gui/IInjectable.h"
#include "view/game/GameArgument.h"

namespace Engine {
class Clipboard;
}
namespace Fundamental {
class DailyChallenge;
}

namespace App {

// The finish dialog's part for the day's challenge: the attempt's rank (or
// why there is none yet) and streak, followed as the report's answer comes,
// and "Copy result", which puts the day's line on the clipboard; a practice
// game says that it counts for nothing. Hidden after any other game.
class DailyFinish : public Engine::Component, public Fundamental::GUI::IInjectable {
public:
    static constexpr const char* COPY = "Copy result";
    static constexpr const char* COPIED = "Copied";
    static constexpr const char* PRACTICE_TEXT = "Practice: not sent, not counted";

    struct Parts {
        Engine::Text* line = nullptr;
        Engine::Button* copy = nullptr;
    };

    DailyFinish(Engine::Node& node, Engine::RoutineHost& routines, Parts parts);

    // Under `parent`: the line at `lineAt`, the button of `buttonSize` at `buttonAt`.
    static DailyFinish& Build(Engine::Node& parent, Engine::FrameLoop& loop, Engine::Vector3 lineAt,
                              Engine::Vector3 buttonAt, Engine::Vector2 buttonSize);

    void Inject(Engine::Container& container) override;
    // For the game that ended: whether it was the day's (attempt or practice).
    bool Show(const Blocks::GameArgument& argument, const std::string& gameId);
    void CopyResult();

    // The line for the attempt now: the rank or why there is none, and the streak.
    static std::string LineFor(const Fundamental::DailyChallenge& daily);
    Engine::Text& Line() const { return *_parts.line; }
    Engine::Button& CopyButton() const { return *_parts.copy; }

private:
    Engine::Routine Follow();
    std::string Current() const;

    Parts _parts;
    Engine::RoutineGroup _routines;
    Fundamental::DailyChallenge* _daily = nullptr;
    Engine::Clipboard* _clipboard = nullptr;
    bool _attempt = false;
    bool _practice = false;
};

}  // namespace App
