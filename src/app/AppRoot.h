#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppQuit.h"
#include "app/GuiWindowEvents.h"
#include "app/DebugConsole.h"
#include "app/DialogKeys.h"
#include "app/FpsOverlay.h"
#include "app/HouseAdCards.h"
#include "app/RatePrompts.h"
#include "app/SaveNotice.h"
#include "engine/AppPause.h"
#include "engine/Container.h"
#include "engine/FrameLoop.h"
#include "engine/RoutineGroup.h"
#include "engine/audio/AudioDevice.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TemplateRegistry.h"
#include "loading/SystemInstaller.h"
#include "runtime/DebugCommands.h"
#include "runtime/Ref.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "services/ads/Ads.h"
#include "services/ads/AdsDebugCommands.h"
#include "services/ads/HouseAdsSdk.h"
#include "services/rateme/RateMeSystem.h"
#include "services/update/UpdateAppSubSystem.h"
#include "gui/widgets/Toast.h"
#include "gui/widgets/UrlOpener.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/GUITracker.h"
#include "services/analytics/JsonlAnalyticsSdk.h"
#include "services/authen/AuthenPlayerName.h"
#include "services/authen/AuthenSubSystem.h"
#include "services/authen/BlackListSubSystem.h"
#include "engine/Clipboard.h"
#include "services/leaderboard/DailyChallenge.h"
#include "services/leaderboard/GameServices.h"
#include "services/leaderboard/LeaderBoardSubSystem.h"
#include "services/notifications/LocalNotificationSystem.h"
#include "view/theme/ThemeSystem.h"

namespace Fundamental {
class DataBehaviour;
}

namespace Fundamental::Sounds {
class SoundDebugCommands;
}

namespace Vantel {
class Sound;
}

namespace App {

class SceneBackdrop;

// Everything the game runs on besides the backend: the player's data and
// the start-up loading, analytics, themes, the window framework over the
// scene, and the boot. Members are declared so that whatever something
// holds on to is destroyed after it.
class AppRoot {
public:
    struct Settings {
        std::filesystem::path assetsPath;
        std::filesystem::path dataFolder;
        std::optional<std::filesystem::path> remoteConfig;
        std::optional<std::string> mode;                        // the mode to open; none: the usual first screen
        int autoplay = 0;                                       // developer: placements played in the first game
        Engine::AudioDevice* audio = nullptr;                   // none: the game runs silent
        bool tutorial = false;                                  // with mode: its tutorial, as how to play
        std::optional<std::string> leaderboard = std::nullopt;  // open this mode's leaderboard over the first screen
        // Where reminders are scheduled; none: no reminders (tests, tools).
        Fundamental::LocalNotification::ILocalNotificationPlugin* reminders = nullptr;
        std::string fromReminder = {};  // the action id of the reminder that opened the game
        std::string dialog = {};        // developer: "menu" or "settings" over the first screen (screenshots)
        bool autoplayRevive = false;    // developer: after the autoplayed placements, lose and watch the revive video
        bool developer = false;         // the developer console on the backquote key; players never see it
        std::filesystem::path watch = {};        // a logged game to play back over the first screen
        Engine::Clipboard* clipboard = nullptr;  // the desktop's; none: one of this process
        bool daily = false;  // developer: from home, open the day's challenge once fetched (autoplay plays it)
    };

    AppRoot(Engine::FrameLoop& loop, Settings settings);
    AppRoot(const AppRoot&) = delete;
    AppRoot& operator=(const AppRoot&) = delete;
    ~AppRoot();

    Engine::Scene& Scene() { return _scene; }
    Fundamental::GUI::GUI& Gui() { return *_gui; }
    Blocks::ThemeSystem& Themes() { return *_themes; }
    Fundamental::Ads::Ads& Ads() { return *_ads; }
    Fundamental::LeaderBoardSubSystem& LeaderBoards() { return *_leaderBoards; }
    // The music player every sound goes through.
    Vantel::Sound& Music();
    Libraries::DebugCommands& DebugCommands() { return _debugCommands; }
    // Null unless the settings asked for the developer console.
    App::DebugConsole* Console() { return _console.get(); }
    // Short news over every window that does not stop play (saving trouble).
    Fundamental::GUI::Toast& Toast() { return *_toast; }
    Blocks::RateMeSystem& RateMe() { return *_rateMe; }
    Fundamental::UpdateAppSubSystem& UpdateApp() { return *_updateApp; }
    // The window's pause and resume notices; also bound in the container.
    Engine::AppPause& Pause() { return _pause; }
    // The player chose to leave (the home scene's exit question).
    bool QuitRequested() const { return _quit.requested; }
    // The screens' calls into the rate-me and update prompts.
    RatePrompts& Prompts() { return _prompts; }
    Fundamental::DailyChallenge& Daily() { return *_daily; }
    // Null when the settings gave no reminder plugin.
    Fundamental::LocalNotification::LocalNotificationSystem* Notifications() { return _notifications.get(); }

    // Set when the app cannot go on (an unknown mode): the process exits
    // with this code after printing `Error()`.
    std::optional<int> ExitCode() const { return _exitCode; }
    const std::string& Error() const { return _error; }

private:
    // The constructor's steps, in their order.
    void BindScoreServices(const std::filesystem::path& assetsPath);
    void InstallLoadingAndSound(Engine::FrameLoop& loop, Settings& settings);
    void StartAnalytics(Engine::FrameLoop& loop);
    void StartAds(Engine::FrameLoop& loop);
    void StartReminders(const Settings& settings);
    void RegisterWindows(Engine::FrameLoop& loop);
    void BuildOverlays(Engine::FrameLoop& loop, bool developer);
    void WirePrompts();
    void StartBoot(Engine::FrameLoop& loop, const Settings& settings);

    void OpenFirstGame(const std::optional<std::string>& mode, bool tutorial, int autoplay, bool autoplayRevive);
    // Home's daily card pressed once it has a game, which then autoplays.
    Engine::Routine OpenDaily(int autoplay);
    Engine::Routine StartScoreServices(Fundamental::DataBehaviour& data, std::optional<std::string> leaderboard);

private:
    // Pictures requested at run time (TextureRequest) are decoded with this.
    Engine::SdlImageDecoder _imageDecoder;
    Libraries::RefEntry<Engine::ImageDecoder> _imageDecoderEntry{&_imageDecoder};
    Engine::AppPause _pause;  // before the container that hands it out
    Engine::MemoryClipboard _ownClipboard;
    AppQuit _quit;
    std::string _firstDialog;
    RatePrompts _prompts;
    Engine::Container _container;
    std::unique_ptr<Engine::AudioDevice> _silence;  // when no device was given
    Fundamental::SystemInstaller _installer;
    std::unique_ptr<Fundamental::JsonlAnalyticsSdk> _sdk;
    Fundamental::Analytics _analytics;
    // The developer console's commands; subsystems register theirs here.
    Libraries::DebugCommands _debugCommands;
    // Outlives the adapters and the cards, which call back into it.
    std::unique_ptr<Fundamental::Ads::HouseAdsSdk> _houseAds;
    std::unique_ptr<Fundamental::Ads::Ads> _ads;
    std::unique_ptr<Fundamental::Ads::AdsDebugCommands> _adsCommands;
    std::unique_ptr<Fundamental::Sounds::SoundDebugCommands> _soundCommands;
    std::unique_ptr<Blocks::ThemeSystem> _themes;
    // Sign-in, the player name and the leaderboards, on the score service;
    // before the scene, whose windows hold on to them.
    std::unique_ptr<Fundamental::GameServices> _gameServices;
    std::unique_ptr<Fundamental::Authen::AuthenSubSystem> _authen;
    std::unique_ptr<Fundamental::Authen::BlackListSubSystem> _blackList;
    std::unique_ptr<Fundamental::LeaderBoardSubSystem> _leaderBoards;
    std::unique_ptr<Fundamental::DailyChallenge> _daily;
    std::unique_ptr<Fundamental::Authen::AuthenPlayerName> _playerName;
    std::unique_ptr<Fundamental::LocalNotification::LocalNotificationSystem> _notifications;
    Engine::Event<bool>::Id _pauseForReminders = 0;
    Engine::TemplateRegistry _templates;
    Engine::Scene _scene;
    Fundamental::GUI::GUI* _gui = nullptr;
    std::unique_ptr<GuiWindowEvents> _windowEvents;
    std::unique_ptr<HouseAdCards> _adCards;
    std::unique_ptr<SceneBackdrop> _backdrop;
    std::unique_ptr<FpsOverlay> _fps;
    std::unique_ptr<Fundamental::GUI::Toast> _toast;
    std::unique_ptr<SaveNotice> _saveNotice;
    std::unique_ptr<DebugConsole> _console;
    std::unique_ptr<DialogKeys> _dialogKeys;
    std::unique_ptr<Fundamental::GUITracker> _tracker;
    Fundamental::GUI::UrlOpener _urlOpener;  // store and update pages
    std::unique_ptr<Blocks::RateMeSystem> _rateMe;
    std::unique_ptr<Fundamental::UpdateAppSubSystem> _updateApp;
    std::unique_ptr<Engine::RoutineGroup> _routines;  // the boot; stopped first
    std::optional<int> _exitCode;
    std::string _error;
};

}  // namespace App
