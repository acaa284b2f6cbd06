// brixo: picks a backend, runs the frame loop at 60 fps and draws the root.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <thread>

#include "app/AppOptions.h"
#include "app/AppRoot.h"
#include "app/BackendInput.h"
#include "data/Data.h"
#include "data/storage/DataFolder.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/ToneWriter.h"
#include "engine/sdl/Backend.h"
#include "engine/sdl/AudioOutput.h"
#include "runtime/RunnerBridge.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) {
    stopRequested = true;
}

constexpr double FRAME_SECONDS = 1.0 / 60;

std::unique_ptr<Engine::Backend> OpenBackend(const App::AppOptions& options) {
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
    return Engine::Backend::OpenWindow(window);
}

std::unique_ptr<Engine::AudioDevice> OpenAudio(bool headless, const std::filesystem::path& dataDir) {
    std::unique_ptr<Engine::AudioDevice> audio;
    // A headless run stays silent unless an audio driver is named (the
    // "disk" driver writes what would be heard to a file).
    if (headless && !std::getenv("SDL_AUDIODRIVER")) {
        Engine::Log::Info("Headless: the game runs silent");
        audio = std::make_unique<Engine::NullAudioDevice>();
    } else {
        audio = Engine::AudioOutput::Open();
    }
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
        std::filesystem::create_directories(dataDir);
    }
    std::unique_ptr<Engine::Backend> backend = OpenBackend(options);
    std::unique_ptr<Engine::AudioDevice> audio = OpenAudio(options.headless, dataDir);
    Engine::FrameLoop loop;
    Libraries::RunnerBridge bridge(loop);
    std::optional<std::filesystem::path> remoteConfig;
    if (!options.remoteConfig.empty()) remoteConfig = options.remoteConfig;
    App::AppRoot app(loop, {BRIXO_ASSETS_DIR, dataDir, remoteConfig, options.mode, options.autoplay, audio.get(),
                            options.tutorial});
    Engine::Scene& scene = app.Scene();

    // A headless run with a frame count is a simulation: fixed steps, no waiting.
    const bool paced = !(options.headless && options.frames);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto nextFrame = last;
    for (long frame = 0; !stopRequested; ++frame) {
        for (const Engine::BackendEvent& event : backend->PollEvents())
            if (!App::FeedInput(event, scene.GetInput(), &app.Pause())) stopRequested = true;
        if (stopRequested) break;

        float dt = static_cast<float>(FRAME_SECONDS);
        if (paced && !backend->IsHeadless()) {
            const auto now = Clock::now();
            // A stall (a dragged window, a debugger) must not jump game time far.
            dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
            last = now;
        }
        loop.Step(dt);
        if (const auto exitCode = app.ExitCode()) {
            std::cerr << "brixo: " << app.Error() << '\n';
            Fundamental::Data::SetStorage(nullptr);
            return *exitCode;
        }
        // Every screen is a full-screen window; drawing anything beneath
        // would only cost fill time on the software renderer.
        backend->Render(scene.Draw());

        const bool lastFrame = options.frames && frame + 1 >= *options.frames;
        if (lastFrame && !options.screenshot.empty()) {
            if (!backend->SaveScreenshot(options.screenshot)) return 1;
            Engine::Log::Info("Screenshot written to " + options.screenshot.string());
        }
        backend->Present();
        if (lastFrame) break;
        if (paced && backend->IsHeadless()) {
            nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FRAME_SECONDS));
            std::this_thread::sleep_until(nextFrame);
        }
    }
    if (!options.frames && !options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot)) return 1;
    // Closing the store commits what is still open; nothing the player did is lost.
    Fundamental::Data::SetStorage(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    App::AppOptions options;
    if (auto exitCode = App::AppOptions::Parse(argc, argv, options)) return *exitCode;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::cerr << "brixo: " << error.what() << '\n';
        if (!options.headless) std::cerr << "brixo: without a display, try --headless\n";
        return 1;
    }
}
