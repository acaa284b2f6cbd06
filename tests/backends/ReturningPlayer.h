#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "ChildProcess.h"
#include "GameWatch.h"

namespace BrixoTest {

// A data folder as a player leaves it who has been here before: one short
// headless start made it, and the first-run tutorial is marked played, so
// the next start opens home (or the mode asked for).
inline ::testing::AssertionResult ReturningPlayer(const std::filesystem::path& folder,
                                                  const std::filesystem::path& data) {
    using namespace std::chrono_literals;
    ChildProcess first({BRIXO_EXECUTABLE, "--headless", "--frames", "2", "--data-dir", data.string()},
                       folder / "first.txt", {{"SDL_AUDIODRIVER", "dummy"}});
    if (const int code = first.ExitCode(30s); code != 0)
        return ::testing::AssertionFailure() << "the first start ended with " << code;
    if (!SetPrefsValue(data / "prefs.db", "Blocks_UserTutorial", R"([{"id":"classic","finished":true}])"))
        return ::testing::AssertionFailure() << "the tutorial could not be marked played";
    return ::testing::AssertionSuccess();
}

}  // namespace BrixoTest
