/*
 * Builds the sound settings panel in code and connects its parts. Make lays out the switches,
 * labels, list and button, hands them to a SoundSettingDialog component, and gives the list a
 * factory that calls MakeRow when it needs a row. Rows report reloads and taps to that dialog, so
 * it has to exist before the factory is set. The factory and the rows hold host, sounds and dialog
 * by reference.
 */
#include "sound/SoundSettingTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gui/windows/DialogParts.h"
#include "sound/AudioButton.h"
#include "sound/AudioToggle.h"
#include "sound/ButtonSFX.h"
#include "gui/widgets/ButtonSingleClick.h"
#include "sound/SoundBgmItem.h"
#include "sound/Sounds.h"
#include "sound/SoundSettingDialog.h"
#include "gui/widgets/ToggleSlider.h"

namespace Fundamental::Sounds {

namespace {

using Engine::Color;
using Engine::Node;

using Kit = GUI::DialogParts;
using Align = Engine::Text::Align;

const Color TRACK_OFF = Color::FromBytes(0xC4, 0xCA, 0xD6);

constexpr float SWITCH_WIDTH = 180;
constexpr float SWITCH_HEIGHT = 64;
// Smaller than the switch height by 12, which leaves 6 above and below a centred knob.
constexpr float KNOB = 52;
constexpr float LIST_WIDTH = 520;

// A labelled on/off switch: a track that turns blue and a knob that slides.
Engine::Toggle& AddSwitch(Node& parent, const std::string& name, const std::string& caption, float y,
                          Engine::TweenManager& tweens) {
    Kit::AddText(parent, name + "Label", caption, 34, {300, 60}, {-110, y, 0}, Kit::INK, Align::Left);
    auto& toggle = parent.AddChild<Engine::Toggle>(name);
    toggle.SetSize({SWITCH_WIDTH, SWITCH_HEIGHT});
    toggle.SetLocalPosition({170, y, 0});
    // The toggle itself is invisible; the Off and On images draw the track and the knob lies over
    // them, being added last.
    toggle.SetColor({0, 0, 0, 0});
    // A radius of half the height, 64 / 2 = 32, makes the ends fully round. The knob does the same
    // with 52 / 2 = 26 and becomes a circle.
    auto& off = Kit::AddImage(toggle, "Off", {SWITCH_WIDTH, SWITCH_HEIGHT}, TRACK_OFF, SWITCH_HEIGHT / 2);
    auto& on = Kit::AddImage(toggle, "On", {SWITCH_WIDTH, SWITCH_HEIGHT}, Kit::PRIMARY, SWITCH_HEIGHT / 2);
    auto& knob = Kit::AddImage(toggle, "Knob", {KNOB, KNOB}, Kit::CARD, KNOB / 2);
    toggle.AddComponent<GUI::ToggleSlider>(tweens, &toggle,
                                           GUI::ToggleSlider::Parts{&knob, {&on}, {&off}, nullptr, nullptr});
    return toggle;
}

std::unique_ptr<Node> MakeRow(Engine::RoutineHost& host, Sounds& sounds, SoundSettingDialog& dialog) {
    auto row = std::make_unique<Engine::Image>("Track");
    // The card is 96 - 12 = 84 high, so neighbouring rows show a gap of 12 while the list still
    // steps by ROW_HEIGHT.
    row->SetSize({LIST_WIDTH, SoundSettingTemplate::ROW_HEIGHT - 12});
    row->SetColor(Kit::CARD);
    row->SetCornerRadius(20);
    row->SetRaycastTarget(false);
    auto& name = Kit::AddText(*row, "Name", "", 32, {300, 56}, {-90, 0, 0}, Kit::INK, Align::Left);
    auto& loading = Kit::AddText(*row, "Downloading", "loading...", 24, {160, 40}, {100, 0, 0}, Kit::MUTED_INK);
    // Not an error: the content server is away, and the track comes with it.
    auto& failed = Kit::AddText(*row, "DownloadFailed", SoundSettingTemplate::NOT_YET, 22, {320, 40},
                                {LIST_WIDTH / 2 - 96 - 160, 0, 0}, Kit::MUTED_INK, Align::Right);
    auto& toggle = row->AddChild<Engine::Toggle>("Select");
    toggle.SetSize({56, 56});
    // The centre is at 520 / 2 - 48 = 212, so the 56 wide toggle runs from 184 to 240. The failure
    // text, centred at 4 and 320 wide, ends at 164 and leaves 20 between them.
    toggle.SetLocalPosition({LIST_WIDTH / 2 - 48, 0, 0});
    toggle.SetColor(TRACK_OFF);
    toggle.SetCornerRadius(28);
    auto& dot = Kit::AddImage(toggle, "Chosen", {40, 40}, Kit::PRIMARY, 20);
    toggle.SetGraphic(&dot);
    toggle.AddComponent<AudioToggle>(sounds, &toggle);
    auto& item = row->AddComponent<SoundBgmItem>(host, SoundBgmItem::Parts{&name, &toggle, &loading, &failed});
    item.OnReloadEvent = [&dialog](Fundamental::GUI::InfinityItemWrapper& wrapper) { dialog.OnReload(wrapper); };
    // The item and the toggle belong to the same row, so the captured reference lasts as long as
    // the listener can fire.
    toggle.OnValueChanged().Add([&dialog, &item](bool) { dialog.OnSelected(item); });
    // Both status labels start hidden, and the row's own load routine shows the one that applies.
    loading.SetActive(false);
    failed.SetActive(false);
    return row;
}

}  // namespace

std::unique_ptr<Node> SoundSettingTemplate::Make(Engine::TweenManager& tweens, Engine::RoutineHost& host,
                                                 Sounds& sounds, Analytics* analytics) {
    auto panel = Kit::Panel("SoundSettingDialog", {WIDTH, HEIGHT}, tweens);
    Kit::AddText(*panel, "Title", "Sound", 40, {540, 60}, {0, 360, 0}, Kit::INK);
    auto& sfx = AddSwitch(*panel, "Effects", "Effects", 250, tweens);
    auto& bgm = AddSwitch(*panel, "Music", "Music", 150, tweens);
    auto& nowPlaying =
        Kit::AddText(*panel, "NowPlayingLabel", "Playing", 26, {200, 40}, {-160, 60, 0}, Kit::MUTED_INK, Align::Left);
    auto& selected = Kit::AddText(*panel, "SelectedBGM", "", 30, {300, 44}, {90, 60, 0}, Kit::INK, Align::Right);
    auto& list = panel->AddChild<Engine::ScrollList>("Tracks");
    // Three rows of 96 make 288, so around a centre of -110 the list runs from 34 down to -254.
    // That keeps it below the track name, which ends at 38, and above Done, which starts at -296.
    list.SetSize({LIST_WIDTH, ROW_HEIGHT * ROWS_IN_VIEW});
    list.SetLocalPosition({0, -110, 0});
    list.SetColor({0, 0, 0, 0});
    list.SetRowHeight(ROW_HEIGHT);
    auto& done = Kit::AddButton(*panel, "Done", "Done", true, {240, 88}, {0, -340, 0});
    done.AddComponent<AudioButton>(sounds, &done);
    done.AddComponent<Vantel::ButtonSFX>(sounds.Player(), &done);
    done.AddComponent<Fundamental::GUI::ButtonSingleClick>(host, &done);
    auto& dialog = panel->AddComponent<SoundSettingDialog>(
        sounds.Player(), SoundSettingDialog::Parts{&sfx, &bgm, &selected, &nowPlaying, &list, &done, analytics});
    dialog.OnValidate();
    // After the dialog has stored the switch: turning effects on clicks,
    // turning them off is silent.
    for (Engine::Toggle* toggle : {&sfx, &bgm}) toggle->AddComponent<AudioToggle>(sounds, toggle);
    // The factory only describes how to make a row; the number of rows is set in the dialog's
    // OnShow, once the tracks are known.
    list.SetRowFactory([&host, &sounds, &dialog] { return MakeRow(host, sounds, dialog); });
    return panel;
}

}  // namespace Fundamental::Sounds
