#pragma once
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Vector2.h"

namespace Engine {
class Button;
class Image;
class Node;
class Text;
class TweenManager;
}  // namespace Engine

namespace Fundamental::GUI {

// The pieces our dialog templates are made of, in the day colours (the
// themes recolour them): a panel that fades and scales, texts, buttons.
class DialogParts {
public:
    static const Engine::Color PANEL;
    static const Engine::Color INK;
    static const Engine::Color MUTED_INK;
    static const Engine::Color PRIMARY;
    static const Engine::Color SECONDARY;
    static const Engine::Color ON_PRIMARY;

    // The window's own node, with its canvas group and show/hide clips.
    static std::unique_ptr<Engine::Image> Panel(const std::string& name, Engine::Vector2 size,
                                                Engine::TweenManager& tweens);
    static Engine::Text& AddText(Engine::Node& parent, const std::string& name, const std::string& text, float size,
                                 Engine::Vector2 box, float y, Engine::Color color);
    // A rounded button at height y with its caption in a child "Label".
    static Engine::Button& AddButton(Engine::Node& parent, const std::string& name, const std::string& caption,
                                     bool primary, float y, float width = 400);
};

}  // namespace Fundamental::GUI
