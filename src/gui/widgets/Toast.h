#pragma once
#include <string>

#include "engine/Routine.h"
#include "engine/RoutineGroup.h"
#include "engine/RoutineHost.h"
#include "engine/TweenManager.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"

namespace Fundamental::GUI {

// A short line near the bottom of the screen that comes and goes by itself,
// over every window: news the player should see but need not answer. It
// takes no input and no back key, so play goes on beneath it.
class Toast {
public:
    static constexpr const char* NODE = "Toast";
    static constexpr float WIDTH = 620;
    static constexpr float HEIGHT = 104;
    static constexpr float BOTTOM_MARGIN = 36;
    static constexpr float TEXT_SIZE = 28;
    static constexpr float FADE_SECONDS = 0.25f;

    // Made hidden, as the last child of `parent` (put it above the windows).
    Toast(Engine::Node& parent, Engine::TweenManager& tweens, Engine::RoutineHost& routines);
    Toast(const Toast&) = delete;
    Toast& operator=(const Toast&) = delete;
    ~Toast();

    // Shows `text` for `seconds`, fades included; a newer text replaces the
    // one on screen and starts its own time.
    void Show(const std::string& text, float seconds);
    void Hide();
    // Whether it is on screen (fading counts).
    bool IsShowing() const;
    // What it says while on screen, else empty.
    std::string Text() const;
    Engine::Node* Panel() const { return _panel.Get(); }

private:
    Engine::Routine Play(float seconds);
    void Fade(float to);

    Engine::TweenManager& _tweens;
    Engine::NodeRef<Engine::Node> _panel;
    Engine::NodeRef<Engine::Text> _text;
    Engine::RoutineGroup _routines;  // last: stopped before the rest goes
};

}  // namespace Fundamental::GUI
