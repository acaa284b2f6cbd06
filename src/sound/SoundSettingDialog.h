#pragma once
#include <memory>
#include <vector>

#include "data/records/SoundRecords.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gui/windows/SoundSettingDialogBase.h"
#include "sound/SoundBgmItem.h"

namespace Vantel {
class Sound;
}

namespace Fundamental {
class Analytics;
}

namespace Fundamental::Sounds {

// The sound settings: effects and music switches, and the list of tracks to
// pick from (each row fetches its track when it shows). Every change is
// stored at once. Shown as Fundamental::GUI::SoundSettingDialog.
class SoundSettingDialog : public GUI::SoundSettingDialogBase {
public:
    struct Parts {
        Engine::Toggle* sfx = nullptr;
        Engine::Toggle* bgm = nullptr;
        Engine::Text* selectedBGM = nullptr;
        Engine::Text* nowPlaying = nullptr;  // the "Playing" before the track's name
        Engine::ScrollList* scrollView = nullptr;
        Engine::Button* close = nullptr;
        Analytics* analytics = nullptr;  // hears "change_sound" when effects are switched
    };
    SoundSettingDialog(Engine::Node& node, Vantel::Sound& sound, Parts parts);
    ~SoundSettingDialog() override;

    void OnShow(const GUI::WindowArgs& args) override;
    void OnBackKey() override { Close(); }
    Engine::Selectable* SafeControl() const override { return _close.Get(); }

    void Selected(const Vantel::BGMConfig::Item& item);
    void OnChangeSFX();
    void OnChangeBGM();
    // "Playing <track>" only while music is on: with it off nothing plays.
    void ShowNowPlaying();
    void OnSelected(SoundBgmItem& row);
    void OnReload(Fundamental::GUI::InfinityItemWrapper& row);

    Engine::NodeRef<Engine::Toggle> sfx;
    Engine::NodeRef<Engine::Toggle> bgm;
    Engine::NodeRef<Engine::Text> selectedBGM;
    Engine::NodeRef<Engine::Text> nowPlaying;
    Engine::NodeRef<Engine::ScrollList> scrollView;
    std::vector<const Vantel::BGMConfig::Item*> displayItems;

private:
    Vantel::Sound& _sound;
    // Kept so the items shown stay valid if remote values replace the record.
    std::shared_ptr<Vantel::BGMConfig> _config;
    Engine::NodeRef<Engine::Button> _close;
    Analytics* _analytics = nullptr;
    Engine::Event<bool>::Id _sfxListener = 0;
    Engine::Event<bool>::Id _bgmListener = 0;
    Engine::Event<>::Id _closeListener = 0;
};

}  // namespace Fundamental::Sounds
