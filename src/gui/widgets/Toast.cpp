#include "gui/widgets/Toast.h"

#include <algorithm>

#include "engine/Wait.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scene.h"

namespace Fundamental::GUI {

namespace {

// Near the bottom edge of whatever area the window shows. A wide screen
// has the board on its left half: the toast goes under the right one.
void Place(Engine::Node& panel, const Engine::ScreenLayout& layout) {
    const float x = layout.landscape ? layout.design.x / 4 : 0;
    panel.SetLocalPosition({x, -layout.design.y / 2 + Toast::BOTTOM_MARGIN + Toast::HEIGHT / 2, 0});
}

}  // namespace

Toast::Toast(Engine::Node& parent, Engine::TweenManager& tweens, Engine::RoutineHost& routines)
    : _tweens(tweens), _routines(routines) {
    auto& panel = parent.AddChild<Engine::Image>(NODE);
    panel.SetSize({WIDTH, HEIGHT});
    Engine::Scene* scene = parent.GetScene();
    Place(panel, scene ? scene->Layout() : Engine::ScreenLayout::Portrait());
    if (scene) {
        // Held weakly: the scene may outlive this toast.
        Engine::NodeRef<Engine::Node> ref(&panel);
        scene->OnScreenLayout().Add([ref](const Engine::ScreenLayout& layout) {
            if (Engine::Node* node = ref.Get()) Place(*node, layout);
        });
    }
    // Dark and translucent reads on every theme without shouting.
    panel.SetColor(Engine::Color::FromBytes(0x1C, 0x20, 0x2C, 0xE0));
    panel.SetCornerRadius(HEIGHT / 2);
    panel.SetRaycastTarget(false);
    auto& group = panel.AddComponent<Engine::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    auto& text = panel.AddChild<Engine::Text>("Text");
    text.SetSize({WIDTH - HEIGHT / 2, HEIGHT - 16});
    text.SetFontSize(TEXT_SIZE);
    text.SetColor(Engine::Color::FromBytes(0xF2, 0xF4, 0xF8));
    panel.SetActive(false);
    _panel = &panel;
    _text = &text;
}

Toast::~Toast() {
    _routines.StopAll();
    _tweens.Kill(this);
}

void Toast::Show(const std::string& text, float seconds) {
    Engine::Node* panel = _panel.Get();
    Engine::Text* label = _text.Get();
    if (!panel || !label) return;
    _routines.StopAll();
    _tweens.Kill(this);
    label->SetText(text);
    // Above whatever was opened since it was made.
    panel->SetAsLastSibling();
    if (!panel->ActiveSelf()) panel->GetComponent<Engine::CanvasGroup>()->SetAlpha(0);
    panel->SetActive(true);
    _routines.Start(Play(seconds));
}

void Toast::Hide() {
    _routines.StopAll();
    _tweens.Kill(this);
    if (Engine::Node* panel = _panel.Get()) panel->SetActive(false);
}

bool Toast::IsShowing() const {
    const Engine::Node* panel = _panel.Get();
    return panel && panel->ActiveSelf();
}

std::string Toast::Text() const {
    const Engine::Text* label = _text.Get();
    return IsShowing() && label ? label->GetText() : std::string();
}

void Toast::Fade(float to) {
    Engine::Node* panel = _panel.Get();
    if (!panel) return;
    const float from = panel->GetComponent<Engine::CanvasGroup>()->Alpha();
    // By reference to the node: the scene may go before this toast does.
    _tweens
        .To<float>(from, to, FADE_SECONDS,
                   [ref = _panel](float alpha) {
                       if (Engine::Node* node = ref.Get()) node->GetComponent<Engine::CanvasGroup>()->SetAlpha(alpha);
                   })
        .SetTarget(this);
}

Engine::Routine Toast::Play(float seconds) {
    Fade(1);
    // Waits in seconds, not frames, so a still screen idles while it reads.
    co_await Engine::Wait::Seconds(std::max(seconds - FADE_SECONDS, FADE_SECONDS));
    Fade(0);
    co_await Engine::Wait::Seconds(FADE_SECONDS);
    if (Engine::Node* panel = _panel.Get()) panel->SetActive(false);
}

}  // namespace Fundamental::GUI
