#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "app/AppRoot.h"
#include "data/Data.h"
#include "engine/FrameLoop.h"
#include "runtime/RunnerBridge.h"

namespace BrixoTest {

// The whole app over a data folder, stepped by the test; `mode` as
// `brixo --mode` gives it. Its records' storage goes with it, so the next
// start in the same test opens the folder afresh.
struct AppRun {
    explicit AppRun(const std::filesystem::path& folder, std::optional<std::string> mode = std::nullopt)
        : app(loop, {BRIXO_ASSETS_DIR, folder, std::nullopt, std::move(mode), 0}) {}
    ~AppRun() { Fundamental::Data::SetStorage(nullptr); }
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;
    Engine::FrameLoop loop;
    Libraries::RunnerBridge bridge{loop};
    App::AppRoot app;
};

}  // namespace BrixoTest
