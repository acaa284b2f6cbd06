/*
 * Ties the sound settings window to the stored UserSound record and the music player. OnShow
 * copies the record into the widgets; after that, each toggle event changes the record, tells the
 * player and saves. Track rows are filled by index from displayItems through OnReload, and a tap
 * on a row comes back through OnSelected. The chosen track is read back from the config each time,
 * not from the row toggles.
 */
#include "sound/SoundSettingDialog.h"

#include "services/analytics/Analytics.h"

#include "data/Data.h"
#include "sound/Sound.h"
#include "gui/widgets/ToggleSlider.h"

namespace Fundamental::Sounds {

namespace {

// Looked up at each use instead of being stored, so a change goes to the record Data holds at that
// moment. May be null, which callers check.
std::shared_ptr<UserSound> User() { return Data::Get<UserSound>(); }

void Save() {
    if (const auto user = User()) Data::SaveRecord(*user);
}

}  // namespace

SoundSettingDialog::SoundSettingDialog(Engine::Node& node, Vantel::Sound& sound, Parts parts)
    : GUI::SoundSettingDialogBase(node),
      sfx(parts.sfx),
      bgm(parts.bgm),
      selectedBGM(parts.selectedBGM),
      nowPlaying(parts.nowPlaying),
      scrollView(parts.scrollView),
      _sound(sound),
      _close(parts.close),
      _analytics(parts.analytics) {
    if (Engine::Toggle* t = sfx.Get()) _sfxListener = t->OnValueChanged().Add([this](bool) { OnChangeSFX(); });
    if (Engine::Toggle* t = bgm.Get()) _bgmListener = t->OnValueChanged().Add([this](bool) { OnChangeBGM(); });
    if (Engine::Button* b = _close.Get()) _closeListener = b->OnClick().Add([this] { Close(); });
    if (Engine::ScrollList* list = scrollView.Get())
        list->SetOnReload([list](Engine::Node& row, int index) {
            if (auto* wrapper = row.GetComponent<SoundBgmItem>()) wrapper->Reload(*list, index);
        });
}

// The toggle and button listeners capture this, so they must be gone before the dialog is. A
// widget that no longer resolves is skipped.
SoundSettingDialog::~SoundSettingDialog() {
    if (Engine::Toggle* t = sfx.Get()) t->OnValueChanged().Remove(_sfxListener);
    if (Engine::Toggle* t = bgm.Get()) t->OnValueChanged().Remove(_bgmListener);
    if (Engine::Button* b = _close.Get()) b->OnClick().Remove(_closeListener);
    if (Engine::ScrollList* list = scrollView.Get()) list->SetOnReload(nullptr);
}

void SoundSettingDialog::OnShow(const GUI::WindowArgs& args) {
    GUI::SoundSettingDialogBase::OnShow(args);
    const auto user = User();
    if (user) {
        // The switches show the record; setting them is not a change (and
        // makes no click), but their knobs move.
        for (auto [toggle, on] : {std::pair{sfx.Get(), user->enableSFX}, std::pair{bgm.Get(), user->enableBGM}}) {
            if (!toggle) continue;
            toggle->SetIsOn(on, false);
            if (auto* slider = toggle->GetComponent<GUI::ToggleSlider>()) slider->Apply(on);
        }
    }
    // displayItems points into this record, so the two are replaced together, and before the row
    // count is set, because rows look their item up by index.
    _config = Data::Get<Vantel::BGMConfig>();
    displayItems = _config ? _config->GetDisplayItems() : std::vector<const Vantel::BGMConfig::Item*>{};
    // Goes through the same path as a tap, so showing the dialog also hands the current track to
    // the player and saves. The player ignores a track it already has.
    if (const Vantel::BGMConfig::Item* current = _config ? _config->GetBGM() : nullptr) Selected(*current);
    if (Engine::ScrollList* list = scrollView.Get()) list->SetRowCount(static_cast<int>(displayItems.size()));
    ShowNowPlaying();
}

// Without a record this counts as music off, and both labels are hidden. SetActive is called only
// on a real change.
void SoundSettingDialog::ShowNowPlaying() {
    const auto user = User();
    const bool playing = user && user->enableBGM;
    for (Engine::Text* text : {nowPlaying.Get(), selectedBGM.Get()})
        if (text && text->ActiveSelf() != playing) text->SetActive(playing);
}

void SoundSettingDialog::Selected(const Vantel::BGMConfig::Item& item) {
    if (Engine::Text* text = selectedBGM.Get()) text->SetOutsideText(item.name);
    const auto user = User();
    if (!user) return;
    user->Select(item.id);
    _sound.PlayBGM(item.id);
    Save();
}

void SoundSettingDialog::OnChangeSFX() {
    const Engine::Toggle* t = sfx.Get();
    const auto user = User();
    // A toggle that already matches the record changes nothing, so there is no second save or log
    // entry.
    if (!t || !user || t->IsOn() == user->enableSFX) return;
    user->enableSFX = t->IsOn();
    _sound.SetActiveSFX(user->enableSFX);
    Save();
    // The game's one effects switch, so the one that reports it.
    if (_analytics) _analytics->LogEvent("change_sound", {{"fx", std::string(user->enableSFX ? "on" : "off")}});
}

void SoundSettingDialog::OnChangeBGM() {
    const Engine::Toggle* t = bgm.Get();
    const auto user = User();
    if (!t || !user || t->IsOn() == user->enableBGM) return;
    user->enableBGM = t->IsOn();
    _sound.SetActiveBGM(user->enableBGM);
    Save();
    ShowNowPlaying();
}

void SoundSettingDialog::OnSelected(SoundBgmItem& row) {
    if (row.Index < 0 || row.Index >= static_cast<int>(displayItems.size())) return;
    const Vantel::BGMConfig::Item& item = *displayItems[row.Index];
    // The tap has already turned the toggle off by now. If the row is the current track it is
    // turned back on silently, so this handler is not entered again; another row simply stays off.
    if (!row.On()) {
        // A choice, not a switch: tapping the chosen track keeps it chosen.
        const auto user = User();
        if (user && _config && _config->GetBGM() && _config->GetBGM()->id == item.id) row.SetSelected(true);
        return;
    }
    // The choice must be stored before the reload, because OnReload sets each row's toggle from
    // the stored one.
    Selected(item);
    // Only one row shows as chosen.
    if (Engine::ScrollList* list = scrollView.Get()) list->ReloadData();
}

void SoundSettingDialog::OnReload(Fundamental::GUI::InfinityItemWrapper& wrapper) {
    auto* row = dynamic_cast<SoundBgmItem*>(&wrapper);
    if (!row || row->Index < 0 || row->Index >= static_cast<int>(displayItems.size())) return;
    const Vantel::BGMConfig::Item& config = *displayItems[row->Index];
    // Reused rows keep their fetch when they show the same track again.
    if (row->Uri() != config.uri) row->Setup(config);
    const Vantel::BGMConfig::Item* current = _config ? _config->GetBGM() : nullptr;
    // Done even when Setup was skipped: the row may show the same track as before while the choice
    // has moved to another.
    row->SetSelected(current && current->id == config.id);
}

}  // namespace Fundamental::Sounds
