#include "app/AppRoot.h"

#include "app/Boot.h"
#include "app/JsonlAnalyticsService.h"
#include "app/ThemedWindows.h"
#include "gui/WindowRoot.h"
#include "gui/windows/WindowTemplates.h"
#include "loading/CloudServicesSubSystem.h"
#include "loading/DataBehaviour.h"
#include "loading/LoadingServices.h"
#include "loading/ProcessUpdate.h"
#include "services/analytics/CloudAnalytis.h"
#include "services/analytics/EngineAnalytis.h"
#include "view/theme/ThemeAsset.h"

namespace App {

AppRoot::AppRoot(Engine::FrameLoop& loop, Settings settings)
    : _installer(_container),
      _sdk(std::make_unique<Fundamental::JsonlAnalyticsSdk>(settings.dataFolder)),
      _templates(loop),
      _scene(loop) {
    Fundamental::LoadingServices::Settings loading;
    loading.assetsPath = settings.assetsPath;
    loading.dataFolder = settings.dataFolder;
    loading.remoteConfig = settings.remoteConfig;
    loading.analytics = std::make_unique<JsonlAnalyticsService>(*_sdk);
    Fundamental::LoadingServices::Install(_installer, std::move(loading));

    auto& cloud = _container.Resolve<Fundamental::CloudServicesSubSystem>();
    _analytics.analytises.push_back(std::make_unique<Fundamental::CloudAnalytis>(
        loop.Routines(), [&cloud] { return static_cast<int>(cloud.Status()); }, *_sdk));
    _analytics.analytises.push_back(std::make_unique<Fundamental::EngineAnalytis>());

    _themes = std::make_unique<Blocks::ThemeSystem>(loop, Blocks::ThemeAsset::Defaults(), &_analytics);
    Fundamental::GUI::WindowTemplates::RegisterAll(
        _templates, loop.Tweens(),
        [themes = _themes.get()](const std::string&, Engine::Node& root) { ThemedWindows::Dress(*themes, root); });
    _gui = &Fundamental::GUI::WindowRoot::Create(_scene.Root(), _scene, _container, _templates);
    _windowEvents = std::make_unique<GuiWindowEvents>(*_gui);
    _tracker = std::make_unique<Fundamental::GUITracker>(*_windowEvents, _analytics);

    Fundamental::LoadingServices::Start(_container, loop.Routines());
    _themes->Start();
    _routines = std::make_unique<Engine::RoutineGroup>(loop.Routines());
    _routines->Start(Boot::Run(_container.Resolve<Fundamental::DataBehaviour>(),
                               _container.Resolve<Fundamental::ProcessUpdate>(), *_gui, nullptr));
}

AppRoot::~AppRoot() = default;

}  // namespace App
