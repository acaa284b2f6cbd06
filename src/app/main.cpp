// brixo: picks a backend, runs the frame loop (paced: at most 60 fps, idle when
// nothing moves) and draws the root.
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fmt/format.h>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "app/AppOptions.h"
#include "app/AppRoot.h"
#include "app/BackendInput.h"
#include "app/FrameActivity.h"
#include "app/ReminderCommand.h"
#include "app/StopSignals.h"
#include "data/Data.h"
#include "data/storage/AssetsFolder.h"
#include "data/storage/DataFolder.h"
#include "data/storage/InstanceLock.h"
#include "data/storage/PrivateFolder.h"
#include "engine/FrameLoop.h"
#include "game/board/ListExtension.h"
#include "engine/FramePacer.h"
#include "engine/Log.h"
#include "engine/audio/LateAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/ToneWriter.h"
#include "engine/sdl/Backend.h"
#include "engine/sdl/AudioOutput.h"
#include "runtime/RunnerBridge.h"

namespace {

// Tests only: the main thread stops answering after this many frames, as a
// frame stuck in a long text would, to show that a signal still ends the game.
std::optional<long> HangAfterFrames() {
    const char* frames = std::getenv("BRIXO_TEST_HANG_AFTER_FRAMES");
    if (!frames || !*frames) return std::nullopt;
    return std::atol(frames);
}

void WaitForNextStep(Engine::Backend& backend, Engine::FramePacer& pacer,
                     const Engine::FramePacer::Activity& activity) {
    const auto now = Engine::FramePacer::Clock::now();
    const auto pause = pacer.Next(now, activity);
    if (pause.wakeOnEvent) {
        backend.WaitForEvent(std::chrono::duration<double>(pause.until - now).count());
    } else {
        std::this_thread::sleep_until(pause.until);
    }
}

std::unique_ptr<Engine::Backend> OpenBackend(const App::AppOptions& options, const std::filesystem::path& dataDir) {
    if (options.headless) {
        return Engine::Backend::OpenHeadless(options.width > 0 ? options.width : 720,
                                             options.height > 0 ? options.height : 1280);
    }
    Engine::WindowOptions window;
    if (options.width > 0) {
        window.width = options.width;
        window.height = options.height;
    }
    window.fullscreen = options.fullscreen;
    window.rendererCache = dataDir / "gl-renderer.txt";
    using Renderer = Engine::WindowOptions::Renderer;
    if (options.renderer == "software") window.renderer = Renderer::Software;
    if (options.renderer == "accelerated") window.renderer = Renderer::Accelerated;
    return Engine::Backend::OpenWindow(window);
}

std::unique_ptr<Engine::AudioDevice> OpenAudio(bool headless) {
    // A headless run stays silent unless an audio driver is named (the
    // "disk" driver writes what would be heard to a file).
    if (headless && !std::getenv("SDL_AUDIODRIVER")) {
        Engine::Log::Info("Headless: the game runs silent");
        return std::make_unique<Engine::NullAudioDevice>();
    }
    return Engine::AudioOutput::Open();
}

// The device comes after the first frame (OpenAudio); the clips are named now.
std::unique_ptr<Engine::LateAudioDevice> LateAudio(const std::filesystem::path& dataDir) {
    auto audio = std::make_unique<Engine::LateAudioDevice>();
    // Our effects are made, not shipped: write them once into the data folder.
    const auto folder = dataDir / "Sounds";
    if (!std::filesystem::exists(folder / "Click.wav")) Engine::ToneWriter::WriteEffects(folder);
    audio->LoadClips(folder);
    return audio;
}

int Run(const App::AppOptions& options) {
    std::filesystem::path dataDir = options.dataDir;
    if (dataDir.empty()) {
        dataDir = Fundamental::DataFolder::Default();
    } else {
        std::error_code ec;
        if (std::filesystem::exists(dataDir, ec) && !std::filesystem::is_directory(dataDir, ec)) {
            std::cerr << "brixo: --data-dir " << dataDir.string() << " is a file, not a folder\n";
            return 2;
        }
        std::error_code created;
        if (!Fundamental::PrivateFolder::Create(dataDir, created))
            throw std::runtime_error("cannot create the data folder " + dataDir.string() + ": " + created.message());
    }
    if (options.sendReminder) return App::ReminderCommand::Send(dataDir, *options.sendReminder);
    // Older versions left the folder and its files readable by every user.
    const auto tightened = Fundamental::PrivateFolder::Tighten(dataDir);
    for (const auto& line : tightened.infos) Engine::Log::Info(line);
    for (const auto& line : tightened.errors) Engine::Log::Error(line);
    std::error_code lockError;
    auto instance = Fundamental::InstanceLock::Acquire(dataDir, &lockError);
    if (!instance) {
        if (lockError)
            std::cerr << "brixo: cannot lock the data folder " << dataDir.string() << ": " << lockError.message()
                      << '\n';
        else std::cerr << "brixo: Brixo is already running with the data folder " << dataDir.string() << '\n';
        return 1;
    }
    if (!instance->Held())
        Engine::Log::Error("The data folder " + dataDir.string() +
                           " is read-only and has no brixo.lock: starting without it; nothing will be saved");
    // Tools and tests run headless; only a game in a window reminds the player.
    std::unique_ptr<Fundamental::LocalNotification::ILocalNotificationPlugin> reminders;
    if (!options.headless) reminders = App::ReminderCommand::DesktopPlugin(dataDir);
    std::unique_ptr<Engine::Backend> backend = OpenBackend(options, dataDir);
    std::unique_ptr<Engine::LateAudioDevice> audio = LateAudio(dataDir);
    if (options.seed) Blocks::ListExtension::Seed(*options.seed);
    Engine::FrameLoop loop;
    Libraries::RunnerBridge bridge(loop);
    std::optional<std::filesystem::path> remoteConfig;
    if (!options.remoteConfig.empty()) remoteConfig = options.remoteConfig;
    App::AppRoot app(loop, {Fundamental::AssetsFolder::Find(BRIXO_ASSETS_DIR), dataDir, remoteConfig, options.mode,
                            options.autoplay, audio.get(), options.tutorial, options.leaderboard, reminders.get(),
                            options.fromReminder, options.dialog, options.autoplayRevive, options.developer,
                            options.watch, &backend->GetClipboard(), options.daily});
    Engine::Scene& scene = app.Scene();

    // A headless run with a frame count is a simulation: fixed steps, no waiting.
    const bool paced = !(options.headless && options.frames);
    using Clock = Engine::FramePacer::Clock;
    Engine::FramePacer pacer(Clock::now());
    bridge.SetWakeUp([&backend] { backend->WakeUp(); });
    Engine::DrawList shown;
    bool drawn = false;
    const auto started = Clock::now();
    long steps = 0;
    long drawnFrames = 0;
    bool closed = false;
    const std::optional<long> hangAfter = HangAfterFrames();
    for (long frame = 0; !App::StopSignals::Requested() && !closed; ++frame) {
        if (hangAfter && frame == *hangAfter) {
            std::cerr << "brixo: the main thread hangs now (test)" << std::endl;
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        bool events = false;
        bool exposed = false;
        App::FollowScreen(*backend, scene);
        for (const Engine::BackendEvent& event : backend->PollEvents()) {
            events = true;
            using Type = Engine::BackendEvent::Type;
            // Back from the background (a restore included) is drawn again too.
            exposed = exposed || event.type == Type::Expose || event.type == Type::Resume;
            if (event.type == Type::Pause || event.type == Type::Resume) pacer.SetPaused(event.type == Type::Pause);
            if (!App::FeedInput(event, scene.GetInput(), &app.Pause())) closed = true;
        }
        if (closed || App::StopSignals::Requested()) break;

        ++steps;
        loop.Step(paced ? pacer.StepTime(Clock::now()) : static_cast<float>(Engine::FramePacer::FRAME_SECONDS));
        if (app.QuitRequested()) break;
        if (const auto exitCode = app.ExitCode()) {
            std::cerr << "brixo: " << app.Error() << '\n';
            Fundamental::Data::SetStorage(nullptr);
            return *exitCode;
        }
        const bool lastFrame = options.frames && frame + 1 >= *options.frames;
        // A frame identical to the one on screen is not drawn again.
        Engine::DrawList list = scene.Draw();
        const bool changed = !drawn || list != shown;
        if (changed || exposed || !paced || lastFrame) {
            // Every screen is a full-screen window; drawing anything beneath
            // would only cost fill time on the software renderer.
            backend->Render(list);
            if (lastFrame && !options.screenshot.empty()) {
                if (!backend->SaveScreenshot(options.screenshot)) return 1;
                Engine::Log::Info("Screenshot written to " + options.screenshot.string());
            }
            backend->Present();
            shown = std::move(list);
            drawn = true;
            ++drawnFrames;
        }
        if (lastFrame) break;
        // Opening the sound card (SDL probes for a driver) waits until the
        // first frame is on screen; a one-frame run never opens it.
        if (drawn && !audio->Attached()) audio->Attach(OpenAudio(options.headless));
        if (!paced) continue;
        auto activity = App::FrameActivity::Of(loop, bridge, events, changed);
        // A frame count measures time: a scripted window run steps every frame.
        if (options.frames) activity.moving = true;
        WaitForNextStep(*backend, pacer, activity);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    Engine::Log::Info(fmt::format("{} steps in {:.1f} s, {} frames drawn", steps, seconds, drawnFrames));
    if (!options.frames && !options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot)) return 1;
    // Closing the store commits what is still open; nothing the player did is lost.
    Fundamental::Data::SetStorage(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    App::AppOptions options;
    if (auto exitCode = App::AppOptions::Parse(argc, argv, options)) return *exitCode;
    App::StopSignals::Install();
    // Past a file size limit a write should fail and the save wait, not the game die.
    std::signal(SIGXFSZ, SIG_IGN);
    // Everything the game writes (the data folder holds the account token)
    // is for the player alone: files 0600, folders 0700.
    ::umask(077);
    try {
        const int code = Run(options);
        // Everything the player did is stored by now; a worker stuck in a
        // name lookup must not run into the static destructors.
        if (Libraries::RunnerBridge::LeftWorkersBehind()) {
            std::fflush(nullptr);
            std::_Exit(code);
        }
        return code;
    } catch (const Engine::NoDisplayError& error) {
        std::cerr << "brixo: " << error.what() << "; run with --headless to play without a window\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "brixo: " << error.what() << '\n';
        return 1;
    }
}
