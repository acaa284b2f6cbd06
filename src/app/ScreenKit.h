#pragma once
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace App {

// The building blocks the app's screens share: panels that animate as
// windows, texts, buttons, and the palette they are drawn in before the
// themes recolour panels and texts.
class ScreenKit {
public:
    static const Engine::Color PRIMARY;
    static const Engine::Color SECONDARY;
    static const Engine::Color ON_PRIMARY;
    static const Engine::Color INK;
    static const Engine::Color MUTED_INK;
    static const Engine::Color PANEL;
    static const Engine::Color BACKGROUND;

    static constexpr float TITLE_SIZE = 44;
    static constexpr float BODY_SIZE = 30;
    static constexpr float BUTTON_TEXT_SIZE = 34;
    static constexpr float CORNER = 24;

    // The window's own node, with its canvas group and "Show"/"Hide" clips.
    static std::unique_ptr<Engine::Image> MakePanel(const std::string& name, Engine::Vector2 size,
                                                    Engine::Color color, float radius, Engine::TweenManager& tweens);
    static Engine::Text& AddText(Engine::Node& parent, const std::string& name, const std::string& text,
                                 float fontSize, Engine::Vector2 size, Engine::Vector3 at,
                                 Engine::Color color = INK);
    static Engine::Button& AddButton(Engine::Node& parent, const std::string& name, const std::string& caption,
                                     Engine::Vector2 size, Engine::Vector3 at, bool primary);
};

}  // namespace App
