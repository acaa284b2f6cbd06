#pragma once
#include <chrono>

namespace App {

// SIGINT and SIGTERM ask the game to stop: the frame loop sees Requested()
// and ends as a quit does, storing what is still open. Whatever the main
// thread is doing, the process ends GRACE after the first signal, and at
// once on a second one (half a second or more later: one sender's repeat is
// not a second request); what was stored stays stored, since every save
// commits on its own.
class StopSignals {
public:
    static constexpr std::chrono::seconds GRACE{5};

    // Once, at start, before any other thread: the handlers and the thread
    // that ends a process whose main thread does not.
    static void Install();
    static bool Requested();
};

}  // namespace App
