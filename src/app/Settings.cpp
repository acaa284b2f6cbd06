/*
 * Builds the settings window and keeps its reminders row in line with what the desktop can do.
 * MakeTemplate lays out the rows, wires the switch and hands the parts to the Settings component.
 * Each time the window is shown, the component asks the notification system why reminders are
 * unavailable. An empty answer leaves the row usable; other text dims it, shows a reason and moves
 * the controls below it down.
 */
#include "app/Settings.h"

#include "app/KeyboardButtons.h"
#include "app/NotificationToggle.h"
#include "app/ScreenKit.h"
#include "app/ThemeNameLabel.h"
#include "engine/Container.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "gui/GUI.h"
#include "gui/windows/SoundSettingDialogBase.h"
#include "services/notifications/LocalNotificationSystem.h"
#include "view/theme/ButtonChangeTheme.h"

namespace App {

namespace {

const Engine::Color TOGGLE_OFF = Engine::Color::FromBytes(0xB8, 0xC0, 0xD0);
const Engine::Color TOGGLE_ON = Engine::Color::FromBytes(0x2E, 0xB8, 0x6E);
constexpr float DISABLED_ALPHA = 0.4f;

}  // namespace

Settings::Settings(Engine::Node& node, Engine::Button& sound, Engine::Button& close, Reminders reminders)
    : Fundamental::GUI::SettingsWindowBase(node),
      _sound(&sound),
      _close(&close),
      _remindersRow(reminders.row),
      _remindersToggle(reminders.toggle),
      _remindersWhy(reminders.why) {
    _soundClick = sound.OnClick().Add([this] { OnClickSound(); });
    _closeClick = close.OnClick().Add([this] { Close(); });
    // Keeps the original places. ShowReminders counts from these, not from the current positions,
    // so showing the window repeatedly does not push the parts further down.
    for (Engine::Node* node : reminders.below) _below.emplace_back(node, node->LocalPosition());
}

void Settings::Inject(Engine::Container& container) {
    Fundamental::GUI::SettingsWindowBase::Inject(container);
    _notifications = container.TryResolve<Fundamental::LocalNotification::LocalNotificationSystem>();
}

void Settings::OnShow(const Fundamental::GUI::WindowArgs& args) {
    Fundamental::GUI::SettingsWindowBase::OnShow(args);
    // Without a notification system the reason is empty, and the row counts as available.
    ShowReminders(_notifications ? _notifications->WhyUnavailable() : std::string());
}

// Only the start of the reason is compared, so details after it do not matter. An unknown reason
// gets the general line.
std::string Settings::RemindersOffLine(const std::string& why) {
    if (why.starts_with("no session bus")) return "Off here: no desktop session bus.";
    if (why.starts_with("no user systemd")) return "Off here: no systemd user manager.";
    return "Off here: this desktop can't show them.";
}

void Settings::ShowReminders(const std::string& why) {
    const bool available = why.empty();
    if (Engine::Button* row = _remindersRow.Get()) row->SetInteractable(available);
    if (Engine::Toggle* toggle = _remindersToggle.Get()) {
        // The stored choice stays as it is, dimmed: nothing follows it here.
        toggle->SetInteractable(available);
        Engine::Color color = toggle->GetColor();
        // Only the alpha changes, so the colour still tells on from off. It is set in both cases,
        // which brings a dimmed switch back when reminders become available again.
        color.a = available ? 1 : DISABLED_ALPHA;
        toggle->SetColor(color);
        if (auto* knob = toggle->FindAs<Engine::Image>("Knob")) knob->SetColor({1, 1, 1, color.a});
    }
    if (Engine::Text* line = _remindersWhy.Get()) {
        line->SetText(available ? std::string() : RemindersOffLine(why));
        if (line->ActiveSelf() == available) line->SetActive(!available);
    }
    // Goes through the list in both cases: available puts each part back in its recorded place,
    // otherwise it sits WHY_SPACE lower.
    for (const auto& [node, place] : _below)
        if (Engine::Node* part = node.Get())
            part->SetLocalPosition({place.x, place.y - (available ? 0 : WHY_SPACE), 0});
}

Settings::~Settings() {
    // The buttons may be gone before this component, hence the checks.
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
    // Leaves room for the switch: with this width and the shift below, the caption starts 20
    // inside the row's left edge and ends 20 before the switch, which itself stops 20 short of the
    // right edge.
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
        // The knob is 12 smaller than the switch's height, so this travel leaves a margin of 6 at
        // either end.
        knob.SetLocalPosition({(on ? 1.f : -1.f) * (TOGGLE_WIDTH - TOGGLE_HEIGHT) / 2, 0, 0});
    };
    toggle.OnValueChanged().Add(paint);
    // The whole row flips the switch, so the keyboard reaches it too.
    reminders.OnClick().Add([&toggle] { toggle.SetIsOn(!toggle.IsOn()); });
    toggle.AddComponent<NotificationToggle>(toggle);
    // NotificationToggle's constructor has just put in the stored choice. Painting after it makes
    // the colour and the knob match that choice from the start.
    paint(toggle.IsOn());

    auto& theme = ScreenKit::AddButton(*panel, "Theme", "Theme", row, {0, FIRST_ROW_Y - 2 * ROW_STEP, 0}, false);
    theme.AddComponent<Blocks::ButtonChangeTheme>(themes, std::vector<std::string>{"", ""}, &theme, nullptr);
    theme.AddComponent<ThemeNameLabel>(themes, *static_cast<Engine::Text*>(theme.Find("Label")));

    auto& close =
        ScreenKit::AddButton(*panel, "Close", "Done", {260, ROW_HEIGHT}, {0, FIRST_ROW_Y - 3 * ROW_STEP - 20, 0}, true);
    // The buttons are listed from top to bottom, and the selection starts on the first, Sound.
    panel
        ->AddComponent<KeyboardButtons>(loop.Routines(), input,
                                        std::vector<Engine::Button*>{&sound, &reminders, &theme, &close})
        .Select(0);
    // The line's top edge lies 4 under the reminders row, in the space that opens when the parts
    // below move down. It stays hidden until ShowReminders has a reason to show.
    auto& why = ScreenKit::AddText(*panel, "RemindersWhy", "", WHY_SIZE, {ROW_WIDTH + 60, WHY_SPACE},
                                   {0, FIRST_ROW_Y - ROW_STEP - ROW_HEIGHT / 2 - WHY_SPACE / 2 - 4, 0});
    why.SetActive(false);
    // Theme and Close are the parts below the reminders row, so these two make way for the reason;
    // a row added under it belongs in this list too.
    panel->AddComponent<Settings>(sound, close, Reminders{&reminders, &toggle, &why, {&theme, &close}}).OnValidate();
    return panel;
}

void Settings::OnClickSound() {
    if (_gui) _gui->Show<Fundamental::GUI::SoundSettingDialogBase>({});
}

}  // namespace App
