/*
 * Builds styled nodes for window templates. MakePanel creates a root that the caller owns; the Add
 * methods create a child under the given parent and return a reference for further changes. The
 * shorter overloads fill in a position or size and pass on to the fuller ones, so a style change
 * in the fullest one reaches them all.
 */
#include "gui/windows/DialogParts.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Fundamental::GUI {

// The canvas group and animator are added here, so a template that makes its root another way has
// to add both itself.
std::unique_ptr<Engine::Image> DialogParts::MakePanel(const std::string& name, Engine::Vector2 size,
                                                      Engine::Color color, float radius, Engine::TweenManager& tweens) {
    auto panel = std::make_unique<Engine::Image>(name);
    panel->SetSize(size);
    panel->SetColor(color);
    panel->SetCornerRadius(radius);
    panel->AddComponent<Engine::CanvasGroup>();
    panel->AddComponent<Engine::Animator>(tweens).AddWindowClips();
    return panel;
}

std::unique_ptr<Engine::Image> DialogParts::Panel(const std::string& name, Engine::Vector2 size,
                                                  Engine::TweenManager& tweens) {
    // Only the colour and the radius of 32 are fixed here; a window with another look calls
    // MakePanel directly.
    return MakePanel(name, size, PANEL, PANEL_RADIUS, tweens);
}

Engine::Text& DialogParts::AddText(Engine::Node& parent, const std::string& name, const std::string& text, float size,
                                   Engine::Vector2 box, Engine::Vector3 at, Engine::Color color,
                                   Engine::Text::Align align) {
    auto& label = parent.AddChild<Engine::Text>(name, text);
    label.SetFontSize(size);
    label.SetSize(box);
    label.SetLocalPosition(at);
    label.SetColor(color);
    label.SetAlignment(align);
    return label;
}

Engine::Text& DialogParts::AddText(Engine::Node& parent, const std::string& name, const std::string& text, float size,
                                   Engine::Vector2 box, float y, Engine::Color color, Engine::Text::Align align) {
    // The explicit Vector3 selects the overload above; a plain y would call this one again without
    // end.
    return AddText(parent, name, text, size, box, Engine::Vector3{0, y, 0}, color, align);
}

Engine::Button& DialogParts::AddButton(Engine::Node& parent, const std::string& name, const std::string& caption,
                                       bool primary, Engine::Vector2 size, float textSize, float labelHeight) {
    auto& button = parent.AddChild<Engine::Button>(name);
    button.SetSize(size);
    button.SetColor(primary ? PRIMARY : SECONDARY);
    button.SetCornerRadius(BUTTON_RADIUS);
    // The margin is 20 in total, so a button 400 wide gets a label 380 wide. A button of 20 or
    // less would leave the label no width. The text colour follows the same flag as the fill, so
    // change the two pairs together.
    AddText(button, "Label", caption, textSize, {size.x - 20, labelHeight}, Engine::Vector3{0, 0, 0},
            primary ? ON_PRIMARY : INK);
    return button;
}

Engine::Button& DialogParts::AddButton(Engine::Node& parent, const std::string& name, const std::string& caption,
                                       bool primary, Engine::Vector2 size, Engine::Vector3 at, float textSize,
                                       float labelHeight) {
    // The float after size selects the overload without a position, which does all the styling;
    // only the move is added here.
    auto& button = AddButton(parent, name, caption, primary, size, textSize, labelHeight);
    button.SetLocalPosition(at);
    return button;
}

Engine::Button& DialogParts::AddButton(Engine::Node& parent, const std::string& name, const std::string& caption,
                                       bool primary, float y, float width) {
    // Text size and label height keep their defaults, 32 and 60, so the label fits within the
    // height of 96.
    return AddButton(parent, name, caption, primary, {width, 96}, Engine::Vector3{0, y, 0});
}

Engine::Image& DialogParts::AddImage(Engine::Node& parent, const std::string& name, Engine::Vector2 size,
                                     Engine::Color color, float radius, Engine::Vector3 at) {
    auto& image = parent.AddChild<Engine::Image>(name);
    image.SetSize(size);
    image.SetLocalPosition(at);
    image.SetColor(color);
    image.SetCornerRadius(radius);
    // Without this, a shape lying over a button could take the clicks meant for it.
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace Fundamental::GUI
