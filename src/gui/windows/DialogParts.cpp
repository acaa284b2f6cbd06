/*
 * Builds dialog templates in code from a shared palette. Panel makes the root and hands its
 * ownership to the caller; AddText and AddButton then attach children to a given parent and return
 * references to them for further changes. Positions are set with x at 0, so callers stack the
 * pieces by y alone.
 */
#include "gui/windows/DialogParts.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Fundamental::GUI {

const Engine::Color DialogParts::PANEL = Engine::Color::FromBytes(0xFA, 0xFA, 0xFC);
const Engine::Color DialogParts::INK = Engine::Color::FromBytes(0x22, 0x27, 0x36);
const Engine::Color DialogParts::MUTED_INK = Engine::Color::FromBytes(0x4A, 0x50, 0x62);
const Engine::Color DialogParts::PRIMARY = Engine::Color::FromBytes(0x2F, 0x6F, 0xEB);
const Engine::Color DialogParts::SECONDARY = Engine::Color::FromBytes(0xD9, 0xDE, 0xE8);
const Engine::Color DialogParts::ON_PRIMARY = Engine::Color::FromBytes(0xFF, 0xFF, 0xFF);

// The returned panel is not yet in a node tree. Its Animator is constructed with tweens, so the
// caller must supply the manager that is to drive the show and hide clips.
std::unique_ptr<Engine::Image> DialogParts::Panel(const std::string& name, Engine::Vector2 size,
                                                  Engine::TweenManager& tweens) {
    auto panel = std::make_unique<Engine::Image>(name);
    panel->SetSize(size);
    panel->SetColor(PANEL);
    panel->SetCornerRadius(32);
    panel->AddComponent<Engine::CanvasGroup>();
    panel->AddComponent<Engine::Animator>(tweens).AddWindowClips();
    return panel;
}

// Here box is the size of the text area and size is the font size; y is relative to the parent,
// not to the text added before.
Engine::Text& DialogParts::AddText(Engine::Node& parent, const std::string& name, const std::string& text,
                                   float size, Engine::Vector2 box, float y, Engine::Color color) {
    auto& label = parent.AddChild<Engine::Text>(name, text);
    label.SetFontSize(size);
    label.SetSize(box);
    label.SetLocalPosition({0, y, 0});
    label.SetColor(color);
    return label;
}

// The height is fixed at 96, so callers must leave at least that much between the y values of
// stacked buttons. The primary flag picks the fill and the caption colour together, which keeps
// the two matched.
Engine::Button& DialogParts::AddButton(Engine::Node& parent, const std::string& name, const std::string& caption,
                                       bool primary, float y, float width) {
    auto& button = parent.AddChild<Engine::Button>(name);
    button.SetSize({width, 96});
    button.SetLocalPosition({0, y, 0});
    button.SetColor(primary ? PRIMARY : SECONDARY);
    button.SetCornerRadius(24);
    // The caption box is 20 narrower than the button: the default width of 400 gives 380. Its y of
    // 0 is relative to the button, since the button is its parent.
    AddText(button, "Label", caption, 32, {width - 20, 60}, 0, primary ? ON_PRIMARY : INK);
    return button;
}

}  // namespace Fundamental::GUI
