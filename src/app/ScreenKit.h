#pragma once
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gui/windows/DialogParts.h"

namespace App {

// The app's screens in the shared window parts, with the app's own sizes:
// larger titles and button captions than the plain dialogs.
class ScreenKit {
    using Parts = Fundamental::GUI::DialogParts;

public:
    static constexpr Engine::Color PRIMARY = Parts::PRIMARY;
    static constexpr Engine::Color SECONDARY = Parts::SECONDARY;
    static constexpr Engine::Color ON_PRIMARY = Parts::ON_PRIMARY;
    static constexpr Engine::Color INK = Parts::INK;
    static constexpr Engine::Color MUTED_INK = Parts::MUTED_INK;
    static constexpr Engine::Color PANEL = Parts::PANEL;
    static constexpr Engine::Color BACKGROUND = Parts::BACKGROUND;

    static constexpr float TITLE_SIZE = 44;
    static constexpr float BODY_SIZE = 30;
    static constexpr float BUTTON_TEXT_SIZE = 34;
    static constexpr float CORNER = Parts::BUTTON_RADIUS;

    // The window's own node, with its canvas group and "Show"/"Hide" clips.
    static std::unique_ptr<Engine::Image> MakePanel(const std::string& name, Engine::Vector2 size, Engine::Color color,
                                                    float radius, Engine::TweenManager& tweens) {
        return Parts::MakePanel(name, size, color, radius, tweens);
    }
    static Engine::Text& AddText(Engine::Node& parent, const std::string& name, const std::string& text, float fontSize,
                                 Engine::Vector2 size, Engine::Vector3 at, Engine::Color color = INK) {
        return Parts::AddText(parent, name, text, fontSize, size, at, color);
    }
    // Its caption fills the button but for a margin.
    static Engine::Button& AddButton(Engine::Node& parent, const std::string& name, const std::string& caption,
                                     Engine::Vector2 size, Engine::Vector3 at, bool primary) {
        return Parts::AddButton(parent, name, caption, primary, size, at, BUTTON_TEXT_SIZE, size.y - 16);
    }
};

}  // namespace App
