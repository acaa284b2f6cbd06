#pragma once
#include <chrono>
#include <thread>

namespace BrixoTest {

using namespace std::chrono_literals;

// For end-to-end tests: polls `done` until it holds or `deadline` has passed,
// so a test waits exactly as long as the game needs and fails with a clear
// "never happened" instead of racing a fixed sleep. Whether it holds.
template <class Done>
bool Eventually(Done&& done, std::chrono::milliseconds deadline = 20s, std::chrono::milliseconds poll = 20ms) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return done();
        std::this_thread::sleep_for(poll);
    }
    return true;
}

// Does `act` (a key press, a click), then waits a moment for `done`, again
// and again until `done` holds or `deadline` passes: for input the game
// takes only once an animation has ended. Whether `done` holds.
template <class Act, class Done>
bool PressUntil(Act&& act, Done&& done, std::chrono::milliseconds deadline = 20s,
                std::chrono::milliseconds settle = 150ms) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < until) {
        act();
        if (Eventually(done, settle)) return true;
    }
    return done();
}

}  // namespace BrixoTest
