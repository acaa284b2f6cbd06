#include "app/Settings.h"

#include "app/KeyboardButtons.h"
#include "app/NotificationToggle.h"
#include "app/ScreenKit.h"
#include "app/ThemeNameLabel.h"
#include "engine/ui/Toggle.h"
#include "gui/GUI.h"
#include "gui/windows/SoundSettingDialogBase.h"
#include "view/theme/ButtonChangeTheme.h"

namespace App {

namespace {

const Engine::Color TOGGLE_OFF = Engine::Color::FromBytes(0xB8, 0xC0, 0xD0);
const Engine::Color TOGGLE_ON = Engine::Color::FromBytes(0x2E, 0xB8, 0x6E);

}  // namespace

Settings::Settings(Engine::Node& node, Engine::Button& sound, Engine::Button& close)
    : Fundamental::GUI::SettingsWindowBase(node), _sound(&sound), _close(&close) {
    _soundClick = sound.OnClick().Add([this] { OnClickSound(); });
    _closeClick = close.OnClick().Add([this] { Close(); });
}

Settings::~Settings() {
    if (auto* b = _sound.Get()) b->OnClick().Remove(_soundClick);
    if (auto* b = _close.Get()) b->OnClick().Remove(_closeClick);
}

std::unique_ptr<Engine::Node> Settings::MakeTemplate(Engine::FrameLoop& loop, Blocks::ThemeSystem& themes,
                                                     Engine::Input& input) {
    auto panel = ScreenKit::MakePanel("Settings", {WIDTH, HEIGHT}, ScreenKit::PANEL, 36, loop.Tweens());
    ScreenKit::AddText(*panel, "Title", "Settings", ScreenKit::TITLE_SIZE, {WIDTH - 60, 64}, {0, TITLE_Y, 0});
    const Engine::Vector2 row{ROW_WIDTH, ROW_HEIGHT};
    auto& sound = ScreenKit::AddButton(*panel, "Sound", "Sound and music", row, {0, FIRST_ROW_Y, 0}, false);

    // Reminders: a label and a switch whose knob slides with its state.
    auto& reminders = ScreenKit::AddButton(*panel, "Reminders", "", row, {0, FIRST_ROW_Y - ROW_STEP, 0}, false);
    auto& caption = *static_cast<Engine::Text*>(reminders.Find("Label"));
    caption.SetText("Daily reminders");
    caption.SetSize({ROW_WIDTH - TOGGLE_WIDTH - 60, ROW_HEIGHT - 16});
    caption.SetLocalPosition({-TOGGLE_WIDTH / 2 - 10, 0, 0});
    caption.SetAlignment(Engine::Text::Align::Left);
    auto& toggle = reminders.AddChild<Engine::Toggle>("NotificationToggle");
    toggle.SetSize({TOGGLE_WIDTH, TOGGLE_HEIGHT});
    toggle.SetCornerRadius(TOGGLE_HEIGHT / 2);
    toggle.SetLocalPosition({ROW_WIDTH / 2 - TOGGLE_WIDTH / 2 - 20, 0, 0});
    auto& knob = toggle.AddChild<Engine::Image>("Knob");
    knob.SetSize({TOGGLE_HEIGHT - 12, TOGGLE_HEIGHT - 12});
    knob.SetCornerRadius((TOGGLE_HEIGHT - 12) / 2);
    knob.SetColor({1, 1, 1, 1});
    knob.SetRaycastTarget(false);
    auto paint = [&toggle, &knob](bool on) {
        toggle.SetColor(on ? TOGGLE_ON : TOGGLE_OFF);
        knob.SetLocalPosition({(on ? 1.f : -1.f) * (TOGGLE_WIDTH - TOGGLE_HEIGHT) / 2, 0, 0});
    };
    toggle.OnValueChanged().Add(paint);
    // The whole row flips the switch, so the keyboard reaches it too.
    reminders.OnClick().Add([&toggle] { toggle.SetIsOn(!toggle.IsOn()); });
    toggle.AddComponent<NotificationToggle>(toggle);
    paint(toggle.IsOn());

    auto& theme = ScreenKit::AddButton(*panel, "Theme", "Theme", row, {0, FIRST_ROW_Y - 2 * ROW_STEP, 0}, false);
    theme.AddComponent<Blocks::ButtonChangeTheme>(themes, std::vector<std::string>{"", ""}, &theme, nullptr);
    theme.AddComponent<ThemeNameLabel>(themes, *static_cast<Engine::Text*>(theme.Find("Label")));

    auto& close =
        ScreenKit::AddButton(*panel, "Close", "Done", {260, ROW_HEIGHT}, {0, FIRST_ROW_Y - 3 * ROW_STEP - 20, 0}, true);
    panel
        ->AddComponent<KeyboardButtons>(loop.Routines(), input,
                                        std::vector<Engine::Button*>{&sound, &reminders, &theme, &close})
        .Select(0);
    panel->AddComponent<Settings>(sound, close).OnValidate();
    return panel;
}

void Settings::OnClickSound() {
    if (_gui) _gui->Show<Fundamental::GUI::SoundSettingDialogBase>({});
}

}  // namespace App
