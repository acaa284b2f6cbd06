#pragma once
#include <any>
#include <functional>
#include <string>

#include "engine/FrameLoop.h"
#include "engine/RoutineGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Component.h"
#include "engine/ui/Text.h"
#include "gui/IInjectable.h"
#include "view/game/GameArgument.h"
#include "view/theme/ThemeSystem.h"

namespace Fundamental {
class DailyChallenge;
}

namespace App {

// The home scene's card for the day's challenge, above the modes: the day's
// mode and Play; once played the score, the rank, the streak and the time
// until the next daily, with Practice on the same deal; "rank after
// sending" while the report waits; and, before the day was fetched without
// a connection, "Connect to get today's challenge".
class DailyCard : public Engine::Component, public Fundamental::GUI::IInjectable {
public:
    // Layout, design units from the card's centre: as wide as a mode row with its "?".
    static constexpr float WIDTH = 632;
    static constexpr float HEIGHT = 112;
    static constexpr float PLAY_WIDTH = 160;
    static constexpr float PLAY_HEIGHT = 72;
    static constexpr float TEXT_X = -WIDTH / 2 + 28;
    static constexpr float TEXT_WIDTH = WIDTH - PLAY_WIDTH - 56;
    static constexpr float TITLE_Y = 32;
    static constexpr float LINE_Y = -6;
    static constexpr float DETAIL_Y = -38;
    static constexpr float TITLE_SIZE = 28;
    static constexpr float LINE_SIZE = 24;
    static constexpr float DETAIL_SIZE = 20;
    static constexpr float PLAY_TEXT_SIZE = 28;
    static constexpr const char* OFFLINE_TEXT = "Connect to get today's challenge";
    static constexpr const char* LOADING_TEXT = "Getting today's challenge...";

    // What the card shows: made from the model, compared to know when to draw again.
    struct Shown {
        std::string title, line, detail, button;
        bool playable = false;
        bool operator==(const Shown&) const = default;
    };

    struct Parts {
        Engine::Text* title = nullptr;
        Engine::Text* line = nullptr;
        Engine::Text* detail = nullptr;
        Engine::Button* play = nullptr;
    };

    DailyCard(Engine::Node& node, Engine::RoutineHost& routines, Parts parts);

    // The card, named "Daily", as a still button (the themes dress what is
    // inside it here, not as window text), at `at` under `parent`.
    static DailyCard& Build(Engine::Node& parent, Engine::FrameLoop& loop, Blocks::ThemeSystem& themes,
                            Engine::Vector3 at);

    void Inject(Engine::Container& container) override;
    // The texts from the model now; follows it from then on, at no cost
    // while nothing changes (a condition, checked when the loop steps anyway).
    void Refresh();
    static Shown ShownFor(const Fundamental::DailyChallenge* daily);

    // The game the button opens: the day's attempt (resuming its saved game)
    // or practice on its deal; none while there is nothing to play.
    std::optional<Blocks::GameArgument> PlayArgument() const;
    void OnClickPlay();

    // Opens a game (the home scene's way, which hides it first).
    std::function<void(const std::any& argument)> open;

    Engine::Button& PlayButton() const { return *_parts.play; }
    const Shown& Showing() const { return _shown; }

private:
    Engine::Routine Follow();

    Parts _parts;
    Engine::RoutineGroup _routines;
    Fundamental::DailyChallenge* _daily = nullptr;
    Shown _shown;
    Engine::Event<>::Id _click = 0;
};

}  // namespace App
