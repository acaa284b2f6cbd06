/*
 * Builds the panels, texts and buttons that screens are put together from, with size, place and
 * colour set at creation. A panel is handed over to the caller, while texts and buttons belong to
 * their parent node and come back as references for further changes. Buttons get their caption
 * through AddText, as a child node.
 */
#include "app/ScreenKit.h"

#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"

namespace App {

const Engine::Color ScreenKit::PRIMARY = Engine::Color::FromBytes(0x2F, 0x6F, 0xEB);
const Engine::Color ScreenKit::SECONDARY = Engine::Color::FromBytes(0xD9, 0xDE, 0xE8);
const Engine::Color ScreenKit::ON_PRIMARY = Engine::Color::FromBytes(0xFF, 0xFF, 0xFF);
const Engine::Color ScreenKit::INK = Engine::Color::FromBytes(0x22, 0x27, 0x36);
const Engine::Color ScreenKit::MUTED_INK = Engine::Color::FromBytes(0x4A, 0x50, 0x62);
const Engine::Color ScreenKit::PANEL = Engine::Color::FromBytes(0xFA, 0xFA, 0xFC);
const Engine::Color ScreenKit::BACKGROUND = Engine::Color::FromBytes(0xEE, 0xF1, 0xF6);

std::unique_ptr<Engine::Image> ScreenKit::MakePanel(const std::string& name, Engine::Vector2 size,
                                                    Engine::Color color, float radius, Engine::TweenManager& tweens) {
    auto panel = std::make_unique<Engine::Image>(name);
    panel->SetSize(size);
    panel->SetColor(color);
    panel->SetCornerRadius(radius);
    panel->AddComponent<Engine::CanvasGroup>();
    panel->AddComponent<Engine::Animator>(tweens).AddWindowClips();
    return panel;
}

// The position is local to the parent, so a text moves along with the panel or button it sits in.
Engine::Text& ScreenKit::AddText(Engine::Node& parent, const std::string& name, const std::string& text,
                                 float fontSize, Engine::Vector2 size, Engine::Vector3 at, Engine::Color color) {
    auto& label = parent.AddChild<Engine::Text>(name, text);
    label.SetFontSize(fontSize);
    label.SetSize(size);
    label.SetLocalPosition(at);
    label.SetColor(color);
    return label;
}

Engine::Button& ScreenKit::AddButton(Engine::Node& parent, const std::string& name, const std::string& caption,
                                     Engine::Vector2 size, Engine::Vector3 at, bool primary) {
    auto& button = parent.AddChild<Engine::Button>(name);
    button.SetSize(size);
    button.SetLocalPosition(at);
    button.SetColor(primary ? PRIMARY : SECONDARY);
    button.SetCornerRadius(CORNER);
    // The caption box leaves 10 units free at each side and 8 above and below: a 460 by 96 button
    // gets a 440 by 80 box. Settings finds this child by the name "Label" and casts it to Text
    // unchecked, so name and type must stay.
    AddText(button, "Label", caption, BUTTON_TEXT_SIZE, {size.x - 20, size.y - 16}, {0, 0, 0},
            primary ? ON_PRIMARY : INK);
    return button;
}

}  // namespace App
