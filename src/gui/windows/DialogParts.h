#pragma once
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/ui/Text.h"

namespace Engine {
class Button;
class Image;
class Node;
class TweenManager;
}  // namespace Engine

namespace Fundamental::GUI {

// The pieces every window template is made of, in the day colours (the
// themes recolour them): a panel that fades and scales, texts, buttons and
// plain shapes. The templates of every layer build with these, so a screen
// and a dialog never drift apart in colour or shape.
class DialogParts {
public:
    // Constant, so templates built during static start-up see them too.
    static constexpr Engine::Color PANEL = Engine::Color::FromBytes(0xFA, 0xFA, 0xFC);
    static constexpr Engine::Color BACKGROUND = Engine::Color::FromBytes(0xEE, 0xF1, 0xF6);
    static constexpr Engine::Color CARD = Engine::Color::FromBytes(0xFF, 0xFF, 0xFF);
    static constexpr Engine::Color INK = Engine::Color::FromBytes(0x22, 0x27, 0x36);
    static constexpr Engine::Color MUTED_INK = Engine::Color::FromBytes(0x4A, 0x50, 0x62);
    static constexpr Engine::Color PRIMARY = Engine::Color::FromBytes(0x2F, 0x6F, 0xEB);
    static constexpr Engine::Color SECONDARY = Engine::Color::FromBytes(0xD9, 0xDE, 0xE8);
    static constexpr Engine::Color ON_PRIMARY = Engine::Color::FromBytes(0xFF, 0xFF, 0xFF);

    static constexpr float PANEL_RADIUS = 32;
    static constexpr float BUTTON_RADIUS = 24;
    static constexpr float BUTTON_TEXT_SIZE = 32;
    static constexpr float BUTTON_LABEL_HEIGHT = 60;

    // The window's own node, with its canvas group and show/hide clips.
    static std::unique_ptr<Engine::Image> MakePanel(const std::string& name, Engine::Vector2 size, Engine::Color color,
                                                    float radius, Engine::TweenManager& tweens);
    // A dialog's panel: the light card with rounded corners.
    static std::unique_ptr<Engine::Image> Panel(const std::string& name, Engine::Vector2 size,
                                                Engine::TweenManager& tweens);

    static Engine::Text& AddText(Engine::Node& parent, const std::string& name, const std::string& text, float size,
                                 Engine::Vector2 box, Engine::Vector3 at, Engine::Color color,
                                 Engine::Text::Align align = Engine::Text::Align::Center);
    // Centred across the parent, at height y.
    static Engine::Text& AddText(Engine::Node& parent, const std::string& name, const std::string& text, float size,
                                 Engine::Vector2 box, float y, Engine::Color color,
                                 Engine::Text::Align align = Engine::Text::Align::Center);

    // A rounded button with its caption in a child "Label" as wide as the
    // button less a margin, where the parent put it: a layout row places
    // its children as they are added.
    static Engine::Button& AddButton(Engine::Node& parent, const std::string& name, const std::string& caption,
                                     bool primary, Engine::Vector2 size, float textSize = BUTTON_TEXT_SIZE,
                                     float labelHeight = BUTTON_LABEL_HEIGHT);
    // The same, at `at`.
    static Engine::Button& AddButton(Engine::Node& parent, const std::string& name, const std::string& caption,
                                     bool primary, Engine::Vector2 size, Engine::Vector3 at,
                                     float textSize = BUTTON_TEXT_SIZE, float labelHeight = BUTTON_LABEL_HEIGHT);
    // A dialog's 96-high button, centred at height y.
    static Engine::Button& AddButton(Engine::Node& parent, const std::string& name, const std::string& caption,
                                     bool primary, float y, float width = 400);

    // A shape that lets pointer input through to what is under it.
    static Engine::Image& AddImage(Engine::Node& parent, const std::string& name, Engine::Vector2 size,
                                   Engine::Color color, float radius = 0, Engine::Vector3 at = {0, 0, 0});
};

}  // namespace Fundamental::GUI
