/*
 * Runs the loading services against a temporary folder and an in-memory storage, so that one test
 * can start the game several times as if on one device. A test writes the master, user or remote
 * text first and then calls Start, which builds a fresh container and hands the services their
 * settings. It then advances the loop with StepFrames and looks at the services, the storage or
 * the captured log. Ref and Data hold process-wide state, so the fixture clears both around each
 * test.
 */
#pragma once
#include "TempFolder.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/storage/MemoryStorage.h"
#include "engine/Container.h"
#include "engine/FrameLoop.h"
#include "engine/LogCapture.h"
#include "loading/CloudServicesSubSystem.h"
#include "loading/DataBehaviour.h"
#include "loading/ICloudAppCore.h"
#include "loading/LoadingServices.h"
#include "loading/ProcessUpdate.h"
#include "loading/SystemInstaller.h"
#include "runtime/Ref.h"
#include "runtime/Runner.h"
#include "runtime/RunnerBridge.h"
#include "Stepping.h"

namespace LoadingTest {

using BrixoTest::TempFolder;

constexpr float DT = 1 / 60.f;

// Truncation makes a second write replace the file, and binary mode keeps line ends as given. The
// parent folder must exist, because a stream creates files but not folders.
inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A dependency check whose answer the test picks; it answers in the next
// frame, as the desktop one does.
class FakeCloudAppCore : public Fundamental::ICloudAppCore {
public:
    explicit FakeCloudAppCore(Fundamental::DependencyStatus answer) : _answer(answer) {}
    void CheckAndFixDependencies(std::function<void()> onDone) override {
        // A due time of 0 is already past, so the action is ready at the next step instead of
        // running inside this call. A RunnerBridge must be alive to take it.
        Libraries::Runner::MainThread(std::move(onDone), 0);
    }
    Fundamental::DependencyStatus CheckDependencies() override { return _answer; }
    void DefaultInstance() override {}

private:
    Fundamental::DependencyStatus _answer;
};

// One start of the game: its container and services.
struct GameRun {
    Engine::Container container;
    // The installer is built from the container, so the container has to be declared first:
    // members are constructed in declaration order.
    Fundamental::SystemInstaller installer{container};

    Fundamental::DataBehaviour& Loader() { return container.Resolve<Fundamental::DataBehaviour>(); }
    Fundamental::ProcessUpdate& Process() { return container.Resolve<Fundamental::ProcessUpdate>(); }
    Fundamental::CloudServicesSubSystem& Cloud() { return container.Resolve<Fundamental::CloudServicesSubSystem>(); }
};

// Stays an aggregate, so a test can name just the fields it changes, as in Start({.appVersion =
// "1.6"}). The unique_ptr makes it move-only.
struct RunOptions {
    std::optional<std::filesystem::path> remoteConfig{};
    std::unique_ptr<Fundamental::ICloudAppCore> appCore{};
    std::string appVersion = "1.5";
    // Called after the services are made and before they start.
    std::function<void(GameRun&)> beforeStart{};
};

// The player's storage and folders outlive each run, as on a real device.
class LoadingFixture : public ::testing::Test {
protected:
    // Ref is cleared before the bridge is made, because a bridge registers itself there and a
    // second registration throws.
    LoadingFixture() {
        Libraries::Ref::Reset();
        bridge = std::make_unique<Libraries::RunnerBridge>(loop);
        std::filesystem::create_directories(Assets());
        std::filesystem::create_directories(DataFolder());
    }
    // Tears down in reverse order: the run goes while the bridge still exists, and the bridge goes
    // before the loop it was built on.
    ~LoadingFixture() override {
        run.reset();
        bridge.reset();
        Libraries::Ref::Reset();
        Fundamental::Data::SetStorage(nullptr);
        Fundamental::Data::SetLogger(nullptr);
        Fundamental::Data::Reset();
    }

    std::filesystem::path Assets() const { return folder.path / "assets"; }
    std::filesystem::path DataFolder() const { return folder.path / "data"; }
    // Start does not pass this path on by itself; a test that wants it read must set remoteConfig
    // in its options.
    std::filesystem::path RemoteFile() const { return folder.path / "remote.json"; }

    void WriteMaster(const std::string& text) { WriteText(Assets() / Fundamental::Data::DefaultMaster, text); }
    void WriteUser(const std::string& text) { WriteText(Assets() / Fundamental::Data::DefaultUser, text); }
    void WriteRemote(const std::string& text) { WriteText(RemoteFile(), text); }

    // Ends the previous run, then makes, binds and starts the services.
    GameRun& Start(RunOptions options = {}) {
        // Without this reset, make_unique would build the new run while the old one was still
        // alive.
        run.reset();
        run = std::make_unique<GameRun>();
        Fundamental::LoadingServices::Settings settings;
        settings.assetsPath = Assets();
        settings.dataFolder = DataFolder();
        settings.remoteConfig = options.remoteConfig;
        settings.appVersion = options.appVersion;
        settings.storage = storage;
        settings.appCore = std::move(options.appCore);
        Fundamental::LoadingServices::Install(run->installer, std::move(settings));
        if (options.beforeStart) options.beforeStart(*run);
        Fundamental::LoadingServices::Start(run->container, loop.Routines());
        // The reference is valid until the next Start or the end of the test, since both destroy
        // the run.
        return *run;
    }

    void StepFrames(int frames) { BrixoTest::StepFrames(loop, frames, DT); }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : log.Lines())
            if (line.level == Engine::LogLevel::Error) errors.push_back(line.text);
        return errors;
    }
    // Compares whole lines, so a fragment of a logged line does not match.
    bool Logged(const std::string& text) const {
        for (const auto& line : log.Texts())
            if (line == text) return true;
        return false;
    }

    // Members are destroyed in reverse order, so the log capture is in place before the loop and
    // bridge exist and is still there when they go.
    Engine::LogCapture log;
    TempFolder folder;
    Engine::FrameLoop loop;
    std::unique_ptr<Libraries::RunnerBridge> bridge;
    std::shared_ptr<Fundamental::MemoryStorage> storage = std::make_shared<Fundamental::MemoryStorage>();
    std::unique_ptr<GameRun> run;
};

}  // namespace LoadingTest
