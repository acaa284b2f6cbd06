/*
 * Builds the running game around a frame loop: the constructor fills one container step by step,
 * registers window factories that draw on it, then starts routines which the loop drives. The boot
 * routine is given a callback into OpenFirstGame, which shows a game or the home scene, or records
 * an exit code and message for the process to read. The score services wait in a routine of their
 * own for data and configuration. `_gui` is null until BuildOverlays has run, so callbacks made
 * earlier must allow for that. Teardown leans on the order in which the members are declared.
 */
#include "app/AppRoot.h"

#include "app/Boot.h"
#include "app/DailyCard.h"
#include "app/FinishGame.h"
#include "app/WatchGame.h"
#include "app/FpsOverlay.h"
#include "app/Home.h"
#include "app/MenuInGame.h"
#include "app/Settings.h"
#include "app/Game.h"
#include "app/JsonlAnalyticsService.h"
#include "app/ReviveDialog.h"
#include "app/SceneBackdrop.h"
#include "app/ThemedWindows.h"
#include "data/Data.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/board/MasterMode.h"
#include "gui/Resources.h"
#include "gui/WindowRoot.h"
#include "gui/windows/WindowTemplates.h"
#include "loading/CloudServicesSubSystem.h"
#include "loading/DataBehaviour.h"
#include "loading/BrixoVersion.h"
#include "loading/LoadingServices.h"
#include "loading/ProcessUpdate.h"
#include "services/ads/PrimaryAdNetwork.h"
#include "services/ads/SecondaryAdNetwork.h"
#include "services/analytics/CloudAnalytis.h"
#include "services/analytics/EngineAnalytis.h"
#include "services/rateme/EnjoyingDialog.h"
#include "services/rateme/RateMeDialog.h"
#include "gui/windows/SoundSettingDialogBase.h"
#include "sound/Sound.h"
#include "sound/SoundDebugCommands.h"
#include "sound/SoundServices.h"
#include "sound/SoundSettingTemplate.h"
#include "sound/Sounds.h"
#include "engine/Wait.h"
#include "gui/windows/EditNameDialogBase.h"
#include "gui/windows/LeaderBoardDialogBase.h"
#include "services/leaderboard/LeaderBoardTemplates.h"
#include "view/theme/ThemeAsset.h"

namespace App {

// For example, StartAds resolves the cloud services that InstallLoadingAndSound installed,
// RegisterWindows takes the pointer to the ads, and WirePrompts dereferences the `_gui` that
// BuildOverlays sets. The first screen may still be to come when the constructor returns, so
// ExitCode has to be looked at while the loop runs, not just once after construction.
AppRoot::AppRoot(Engine::FrameLoop& loop, Settings settings)
    : _installer(_container),
      _sdk(std::make_unique<Fundamental::JsonlAnalyticsSdk>(settings.dataFolder)),
      _templates(loop),
      _scene(loop) {
    // Each step uses what the steps before it bound; the order matters.
    _container.Bind(_pause);
    _container.Bind(loop);            // windows that keep time take it from here
    _container.Bind(_debugCommands);  // subsystems register their console commands here
    // Bound as the interface, so that users of the container need not know whether they got the
    // caller's clipboard or the one of this process.
    _container.Bind<Engine::Clipboard>(settings.clipboard ? *settings.clipboard : _ownClipboard);
    BindScoreServices(settings.assetsPath);
    InstallLoadingAndSound(loop, settings);
    StartAnalytics(loop);
    StartAds(loop);
    StartReminders(settings);
    RegisterWindows(loop);
    BuildOverlays(loop, settings.developer);
    WirePrompts();
    StartBoot(loop, settings);
}

// The score service: scores wait in the pending list until the player has
// signed in; the name is kept here and sent along.
void AppRoot::BindScoreServices(const std::filesystem::path& assetsPath) {
    // Each service is built on the one before it: sign-in on the game services, the leaderboards
    // on sign-in, the daily challenge on the leaderboards. The members are declared in that order
    // too, so they are destroyed from the dependent end.
    _gameServices = std::make_unique<Fundamental::GameServices>();
    _authen = std::make_unique<Fundamental::Authen::AuthenSubSystem>(*_gameServices);
    // The callback looks at `_gui` when it is called, not now, since the window framework is made
    // several steps later. A leaderboard asked for before then is not shown.
    _leaderBoards = std::make_unique<Fundamental::LeaderBoardSubSystem>(*_authen, [this](const std::string& mode) {
        if (_gui)
            _gui->Show<Fundamental::GUI::LeaderBoardDialogBase>(
                Fundamental::GUI::LeaderBoardDialogBase::Argument{.mode = mode});
    });
    _playerName = std::make_unique<Fundamental::Authen::AuthenPlayerName>(_gui);
    _daily = std::make_unique<Fundamental::DailyChallenge>(*_leaderBoards, &_analytics);
    _container.Bind(*_daily);
    _container.Bind<Fundamental::ILeaderBoards>(*_leaderBoards);
    _container.Bind<Fundamental::IPlayerName>(*_playerName);
    // A list that cannot be read costs only the list: the error is logged and the start goes on.
    try {
        _blackList = std::make_unique<Fundamental::Authen::BlackListSubSystem>(
            Fundamental::Authen::BlackListAsset::FromFile((assetsPath / "BlackList.json").string()));
        _blackList->Init();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Name blacklist not loaded: ") + e.what());
    }
    _container.Bind(_quit);
    _container.Bind(_prompts);
}

// The player's data, the configuration and the start-up loading; then the
// sound system, silent when there is no device.
void AppRoot::InstallLoadingAndSound(Engine::FrameLoop& loop, Settings& settings) {
    Fundamental::LoadingServices::Settings loading;
    loading.assetsPath = settings.assetsPath;
    loading.dataFolder = settings.dataFolder;
    loading.remoteConfig = settings.remoteConfig;
    // Writes through the same SDK object that StartAnalytics later gives to CloudAnalytis, so both
    // report to one place.
    loading.analytics = std::make_unique<JsonlAnalyticsService>(*_sdk);
    // Moved because the loading settings own the analytics service through a unique_ptr and cannot
    // be copied.
    Fundamental::LoadingServices::Install(_installer, std::move(loading));
    // Kept as a member because the sound services are handed a plain reference to it. It stays
    // null when the caller brought a device, which the caller then has to keep alive.
    if (!settings.audio) _silence = std::make_unique<Engine::NullAudioDevice>();
    Fundamental::Sounds::SoundServices::Install(_installer, settings.audio ? *settings.audio : *_silence,
                                                loop.Routines(), {settings.assetsPath, settings.dataFolder});
}

void AppRoot::StartAnalytics(Engine::FrameLoop& loop) {
    auto& cloud = _container.Resolve<Fundamental::CloudServicesSubSystem>();
    // The status goes in as a callback, so a change after this point is still seen; at this step
    // loading has been installed but not started.
    _analytics.analytises.push_back(std::make_unique<Fundamental::CloudAnalytis>(
        loop.Routines(), [&cloud] { return static_cast<int>(cloud.Status()); }, *_sdk));
    _analytics.analytises.push_back(std::make_unique<Fundamental::EngineAnalytis>());
}

// House ads first, the second network behind them; both wait for the cloud
// services. The console's ad and sound commands join here.
void AppRoot::StartAds(Engine::FrameLoop& loop) {
    auto& cloud = _container.Resolve<Fundamental::CloudServicesSubSystem>();
    _houseAds = std::make_unique<Fundamental::Ads::HouseAdsSdk>(HouseAdCards::Catalogue());
    _ads = std::make_unique<Fundamental::Ads::Ads>(loop, &_analytics);
    // The availability test is likewise a callback and turns true only when the status is exactly
    // Available.
    _ads->AdNetworks.push_back(std::make_unique<Fundamental::Ads::PrimaryAdNetwork>(
        "HouseAds", *_houseAds, loop.Routines(),
        [&cloud] { return cloud.Status() == Fundamental::DependencyStatus::Available; }));
    _ads->AdNetworks.push_back(std::make_unique<Fundamental::Ads::SecondaryAdNetwork>("SecondaryAds"));
    _container.Bind(*_ads);
    // Both command objects are made in every run. Only the console that gives access to them
    // depends on the developer setting, in BuildOverlays.
    _adsCommands = std::make_unique<Fundamental::Ads::AdsDebugCommands>(_debugCommands, *_ads);
    _soundCommands = std::make_unique<Fundamental::Sounds::SoundDebugCommands>(
        _debugCommands, _container.Resolve<Fundamental::Sounds::Sounds>());
}

void AppRoot::StartReminders(const Settings& settings) {
    // Without a plugin `_notifications` stays null; the destructor and the callers of
    // Notifications() have to check for that.
    if (!settings.reminders) return;
    _notifications =
        std::make_unique<Fundamental::LocalNotification::LocalNotificationSystem>(*settings.reminders, &_analytics);
    _container.Bind(*_notifications);
    _notifications->Start();
    // The id is kept so that the destructor can take the handler off again. The handler uses
    // `_notifications` without a check, which holds because it is added only after the system
    // exists.
    _pauseForReminders = _pause.OnPauseChanged().Add([this](bool paused) {
        if (paused) _notifications->OnPause();
        else _notifications->OnResume();
    });
    // Passed on after Start, so the system is already running when it hears which reminder opened
    // the game.
    if (!settings.fromReminder.empty()) _notifications->OnAction(settings.fromReminder);
}

// The plain templates of every window, then, over the same paths, the app's
// own: windows that need the game, the services or the sounds, which the
// window layer does not know. A new window of the app is one row here.
void AppRoot::RegisterWindows(Engine::FrameLoop& loop) {
    // Made before the templates are registered, because the factories below keep a plain pointer
    // to it. `_themes` is declared ahead of `_templates` and so outlives them.
    _themes = std::make_unique<Blocks::ThemeSystem>(loop, Blocks::ThemeAsset::Defaults(), &_analytics);
    Fundamental::GUI::WindowTemplates::RegisterAll(
        _templates, loop.Tweens(),
        [themes = _themes.get()](const std::string&, Engine::Node& root) { ThemedWindows::Dress(*themes, root); });

    using Fundamental::GUI::Resources;
    using Factory = std::function<std::unique_ptr<Engine::Node>()>;
    auto& tweens = loop.Tweens();
    Blocks::ThemeSystem* themes = _themes.get();
    const auto dress = [themes](Engine::Node& root) { ThemedWindows::Dress(*themes, root); };
    auto* sounds = &_container.Resolve<Fundamental::Sounds::Sounds>();
    // The app's screens: made from the loop, the themes and the input, then dressed.
    auto screen = [this, &loop](auto make) -> Factory {
        // The loop and `this` are held by reference, while `make` is copied, since the factory
        // runs long after this function has returned.
        return [this, &loop, make] {
            std::unique_ptr<Engine::Node> root = make(loop, *_themes, _scene.GetInput());
            ThemedWindows::Dress(*_themes, *root);
            return root;
        };
    };
    // The path in each row comes from the window's base class, so callers can show a window by
    // that base type without knowing which class is built for it. The services are captured as
    // plain pointers, which is why the ads, the leaderboards and the sounds must exist by now.
    const std::pair<std::string, Factory> windows[] = {
        {Resources::FindMeta<Fundamental::GUI::GameWindowBase>().path,
         [&loop, &tweens, dress, themes, analytics = &_analytics, input = &_scene.GetInput(), sounds,
          boards = &_container.Resolve<Fundamental::ILeaderBoards>(), pause = &_pause, ads = _ads.get(),
          commands = &_debugCommands] {
             return Game::MakeTemplate(tweens, {loop, *themes, analytics, *input, sounds, boards, pause, ads, commands},
                                       dress);
         }},
        {Resources::FindMeta<Fundamental::GUI::WatchGameWindowBase>().path,
         [&loop, dress, themes, input = &_scene.GetInput(),
          boards = &_container.Resolve<Fundamental::ILeaderBoards>()] {
             return WatchGame::MakeTemplate({loop, *themes, *input, boards}, dress);
         }},
        {Resources::FindMeta<Fundamental::GUI::ReviveDialogBase>().path,
         [&tweens, dress] { return ReviveDialog::MakeTemplate(tweens, dress); }},
        {Resources::FindMeta<Fundamental::GUI::EnjoyingDialogBase>().path,
         [&tweens, dress] { return Blocks::EnjoyingDialog::MakeTemplate(tweens, dress); }},
        {Resources::FindMeta<Fundamental::GUI::RateMeDialogBase>().path,
         [&tweens, dress] { return Blocks::RateMeDialog::MakeTemplate(tweens, dress); }},
        {Resources::FindMeta<Fundamental::GUI::HomeWindowBase>().path, screen(&Home::MakeTemplate)},
        {Resources::FindMeta<Fundamental::GUI::SettingsWindowBase>().path, screen(&::App::Settings::MakeTemplate)},
        {Resources::FindMeta<Fundamental::GUI::FinishGameWindowBase>().path, screen(&FinishGame::MakeTemplate)},
        {Resources::FindMeta<Fundamental::GUI::MenuInGameWindowBase>().path,
         screen([](Engine::FrameLoop& l, Blocks::ThemeSystem&, Engine::Input& input) {
             // An adapter: this template wants tweens and routines in place of the loop, and takes
             // no themes, so its function does not fit `screen` directly.
             return MenuInGame::MakeTemplate(l.Tweens(), l.Routines(), input);
         })},
        {Resources::FindMeta<Fundamental::GUI::LeaderBoardDialogBase>().path,
         [&tweens, boards = _leaderBoards.get(), themes] {
             // The leaderboard has its own dressing function, so the common `dress` is not used
             // for it.
             auto root = Fundamental::LeaderBoardTemplates::MakeLeaderBoardDialog(tweens, *boards);
             ThemedWindows::DressLeaderBoard(*themes, *root);
             return root;
         }},
        {Resources::FindMeta<Fundamental::GUI::EditNameDialogBase>().path,
         [&tweens, authen = _authen.get(), dress] {
             auto root = Fundamental::LeaderBoardTemplates::MakeEditNameDialog(tweens, *authen);
             dress(*root);
             return root;
         }},
        {Resources::FindMeta<Fundamental::GUI::SoundSettingDialogBase>().path,
         [&loop, sounds, themes, analytics = &_analytics] {
             // The sound settings, too, are dressed by a function of their own.
             auto root =
                 Fundamental::Sounds::SoundSettingTemplate::Make(loop.Tweens(), loop.Routines(), *sounds, analytics);
             ThemedWindows::DressSoundSettings(*themes, *root);
             return root;
         }},
    };
    for (const auto& [path, make] : windows) _templates.Register(path, make);
}

// The window framework over the scene (the theme's background beneath it),
// and what is drawn over every window:
// the ad cards, the fps readout, the toasts, and last the console.
void AppRoot::BuildOverlays(Engine::FrameLoop& loop, bool developer) {
    // Made before the window root so that it lies beneath it; it can only start watching the
    // windows once `_gui` is set.
    _backdrop = std::make_unique<SceneBackdrop>(_scene.Root(), loop, *_themes);
    // From here on `_gui` is valid. It is a plain pointer that this class never deletes.
    _gui = &Fundamental::GUI::WindowRoot::Create(_scene.Root(), _scene, _container, _templates);
    _backdrop->Watch(*_gui);
    _windowEvents = std::make_unique<GuiWindowEvents>(*_gui);
    _adCards = std::make_unique<HouseAdCards>(*_gui);
    // The SDK was made in StartAds, before any window could exist, so its presenter is supplied
    // only now.
    _houseAds->SetPresenter(_adCards.get());
    _fps = std::make_unique<FpsOverlay>(_scene.Root(), loop, _ads.get(), _debugCommands);
    _toast = std::make_unique<Fundamental::GUI::Toast>(_scene.Root(), loop.Tweens(), loop.Routines());
    _container.Bind(*_toast);
    _saveNotice = std::make_unique<SaveNotice>(loop.Routines(), *_toast);
    // Otherwise `_console` stays null, and Console() returns null to its callers.
    if (developer)
        _console = std::make_unique<DebugConsole>(_scene.Root(), _scene.GetInput(), loop.Routines(), _debugCommands);
    _dialogKeys = std::make_unique<DialogKeys>(*_gui, loop.Routines(), _scene.GetInput());
    _tracker = std::make_unique<Fundamental::GUITracker>(*_windowEvents, _analytics);
}

// The rate-me and update prompts, which the home scene and the finish dialog
// reach through `_prompts`.
void AppRoot::WirePrompts() {
    _container.Bind(_urlOpener);
    _rateMe = std::make_unique<Blocks::RateMeSystem>(*_gui, &_analytics, BRIXO_VERSION);
    _container.Bind(*_rateMe);
    _updateApp = std::make_unique<Fundamental::UpdateAppSubSystem>(*_gui, &_urlOpener, BRIXO_VERSION);
    _container.Bind(*_updateApp);
    // The callbacks hold plain pointers to the two systems made above, so those must exist before
    // this line and must not be replaced while the prompts are in use.
    _prompts.isNeedShowEnjoying = [rateMe = _rateMe.get()](int score) { return rateMe->IsNeedShowEnjoying(score); };
    _prompts.showEnjoying = [rateMe = _rateMe.get()](std::function<void()> done) {
        rateMe->ShowEnjoying(std::move(done));
    };
    _prompts.showRateMeDialog = [rateMe = _rateMe.get()] { rateMe->ShowRateMeDialog(); };
    // Nothing is captured because this asks about the class, not about the one system.
    _prompts.canRate = [] { return Blocks::RateMeSystem::HasStorePage(); };
    _prompts.isShowUpdateApp = [updates = _updateApp.get()] { return updates->IsShowUpdateApp(); };
    _prompts.showDialogUpdateApp = [updates = _updateApp.get()] { updates->ShowDialogUpdateApp(); };
    _prompts.isNeedUpdate = [updates = _updateApp.get()] { return updates->IsNeedUpdate(); };
    _prompts.openUpdateApp = [updates = _updateApp.get()] { updates->OpenUpdateApp(); };
}

// Loading, themes and ads start; then the score services and the boot,
// which opens the first screen.
void AppRoot::StartBoot(Engine::FrameLoop& loop, const Settings& settings) {
    Fundamental::LoadingServices::Start(_container, loop.Routines());
    _themes->Start();
    // The ads get a test they can repeat rather than an answer, since the data has normally not
    // been loaded at this point.
    _ads->Start([&data = _container.Resolve<Fundamental::DataBehaviour>()] { return data.IsLoaded(); });
    // Groups the routines started here. They use `this` and its members, so the group is declared
    // after those services and is destroyed ahead of them.
    _routines = std::make_unique<Engine::RoutineGroup>(loop.Routines());
    _firstDialog = settings.dialog;
    _routines->Start(StartScoreServices(_container.Resolve<Fundamental::DataBehaviour>(), settings.leaderboard));
    // A mode named on the command line opens at once, without the notice.
    auto openGame = [this, mode = settings.mode, tutorial = settings.tutorial, autoplay = settings.autoplay,
                     revive = settings.autoplayRevive, watch = settings.watch, daily = settings.daily] {
        // With `daily` set the first game gets 0 placements: `--daily --autoplay 20` keeps the 20
        // for OpenDaily, which plays them in the challenge.
        OpenFirstGame(mode, tutorial, daily ? 0 : autoplay, revive);
        if (daily && !mode) _routines->Start(OpenDaily(autoplay));
        // OpenFirstGame reports an unknown mode through `_exitCode`, so the steps after it check
        // that there is a first screen to work with.
        if (!_exitCode) _saveNotice->AtFirstScreen(*_gui);
        if (!watch.empty() && !_exitCode) {
            // A log that yields no game leaves the first screen as it is.
            if (const auto game = WatchGame::ReadLogFile(watch))
                _gui->Show<Fundamental::GUI::WatchGameWindowBase>(*game);
        }
    };
    _routines->Start(Boot::Run(_container.Resolve<Fundamental::DataBehaviour>(),
                               _container.Resolve<Fundamental::ProcessUpdate>(), *_gui, std::move(openGame),
                               !settings.mode));
}

// Looked up on each call, so it works only once InstallLoadingAndSound has run.
Vantel::Sound& AppRoot::Music() { return _container.Resolve<Vantel::Sound>(); }

// Ends in one of three ways: an unknown mode sets the error and opens nothing, a start with
// nothing to go on with shows home, and anything else opens the game window.
void AppRoot::OpenFirstGame(const std::optional<std::string>& mode, bool tutorial, int autoplay, bool autoplayRevive) {
    auto argument = Boot::FirstGame(mode);
    if (!argument) {
        std::string known;
        // The separator is added only once there is text before it: classic and border give
        // "classic", then "classic, border". Without any mode data the list stays empty.
        if (const auto modes = Fundamental::Data::Alls<Blocks::MasterMode>())
            for (const auto& each : *modes) known += (known.empty() ? "" : ", ") + each->id;
        _error = "no mode '" + *mode + "' (modes: " + known + ")";
        _exitCode = 2;
        return;
    }
    // Replaces whatever FirstGame chose for the mode, since replaying the tutorial was asked for
    // outright.
    if (tutorial && mode) argument = Blocks::GameArgument::Tutorial(*mode, true);
    // A saved game of the day's attempt goes on as the attempt, whichever way it was opened.
    _daily->Load();
    // Three things must hold: a last daily challenge is known, there is a saved game, and that
    // game's id is the attempt's. Otherwise the saved game opens as an ordinary one.
    if (const auto& day = _daily->Last(); day && argument->backup && _daily->IsAttempt(argument->backup->gameId))
        argument->daily = Blocks::GameArgument::Daily{day->answer.gameId, day->answer.seed, false};
    // Without a mode named, no due tutorial and no saved game: home.
    if (!mode && !argument->tutorial && !argument->backup) {
        auto home = _gui->Show<Fundamental::GUI::HomeWindowBase>();
        // Home honours only "settings"; "menu" and "sound" are handled further down because they
        // open over a game.
        if (_firstDialog == "settings")
            home->OnShow(nullptr, [gui = _gui](Fundamental::GUI::HomeWindowBase&) {
                gui->Show<Fundamental::GUI::SettingsWindowBase>();
            });
        return;
    }
    auto builder = _gui->Show<Fundamental::GUI::GameWindowBase>({*argument});
    const bool menu = _firstDialog == "menu";
    const bool sound = _firstDialog == "sound";
    // `autoplayRevive` alone does not attach the callback; it is only passed along with one of
    // these three.
    if (autoplay > 0 || menu || sound)
        builder->OnShow(nullptr,
                        [autoplay, menu, autoplayRevive, sound, gui = _gui](Fundamental::GUI::GameWindowBase& window) {
                            // The helpers belong to Game, not to the base window. If another class
                            // stands behind the template the cast gives null and they are skipped.
                            auto* game = dynamic_cast<Game*>(&window);
                            if (!game) return;
                            game->AutoPlay(autoplay, autoplayRevive);
                            if (menu) game->OnClickMenu();
                            if (sound) gui->Show<Fundamental::GUI::SoundSettingDialogBase>({});
                        });
}

// Runs in two waits, first for a playable card on the home scene, then for the game its click
// opens. If the app began in a saved game instead, the first wait lasts until home is shown.
Engine::Routine AppRoot::OpenDaily(int autoplay) {
    // Looks the card up afresh on every call, because windows can come and go between two checks
    // and a kept pointer could outlive its scene. Any missing link gives null, which counts as not
    // ready.
    auto card = [this]() -> DailyCard* {
        auto home = _gui->Showing<Fundamental::GUI::HomeWindowBase>();
        auto* scene = home ? dynamic_cast<Home*>(home->Window()) : nullptr;
        return scene ? scene->GetNodes().daily : nullptr;
    };
    co_await Engine::Wait::Until([card] { return card() && card()->Showing().playable; });
    card()->OnClickPlay();
    auto game = [this]() -> Game* {
        auto shown = _gui->Showing<Fundamental::GUI::GameWindowBase>();
        return shown ? dynamic_cast<Game*>(shown->Window()) : nullptr;
    };
    // The window alone is not enough: AutoPlay is called only once its view holds a game.
    co_await Engine::Wait::Until([game] { return game() && game()->View().Game(); });
    game()->AutoPlay(autoplay);
}

// The leaderboard name is taken by value so that the coroutine keeps its own copy across the wait;
// the caller's settings are gone by then.
Engine::Routine AppRoot::StartScoreServices(Fundamental::DataBehaviour& data, std::optional<std::string> leaderboard) {
    // Sign-in and the pending scores need the player's records, and the
    // service's address may come with the remote configuration: this run's
    // fetch, not only the values activated by the last one.
    co_await Engine::Wait::Until([&data] { return data.IsLoaded() && data.IsFetchDone(); });
    // Started in the order they depend on each other, with the requested leaderboard last, when
    // all three are running.
    _authen->Initialize();
    _leaderBoards->Start();
    _daily->Start();
    if (leaderboard) _leaderBoards->ShowLeaderBoard(*leaderboard);
}

// The prompts outlive the services they call; windows torn down after this
// must find them empty.
AppRoot::~AppRoot() {
    _prompts = {};
    if (!_notifications) return;
    // Taken off before the members go, since the handler reaches `_notifications` through `this`.
    // If the app is already paused, the handler has passed that on, and the check below avoids a
    // second OnPause.
    _pause.OnPauseChanged().Remove(_pauseForReminders);
    // Quitting leaves the game as surely as switching away from it.
    if (!_pause.IsPaused()) _notifications->OnPause();
}

}  // namespace App
