#include "app/StopSignals.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace App {

namespace {

std::atomic<bool> requested{false};
std::atomic<int> signals{0};
int wake[2] = {-1, -1};

// Only what is safe in a signal handler: atomics, write and _exit.
void OnSignal(int signal) {
    if (signals.fetch_add(1) > 0) _exit(128 + signal);
    requested = true;
    const char code = static_cast<char>(signal);
    [[maybe_unused]] const auto written = write(wake[1], &code, 1);
}

// Sleeps in read() until a signal comes, then gives the main thread its
// grace to end the game; a game still running after it is ended here.
void Watch() {
    char code = 0;
    while (read(wake[0], &code, 1) != 1) {}
    pollfd second{wake[0], POLLIN, 0};
    poll(&second, 1, static_cast<int>(std::chrono::milliseconds(StopSignals::GRACE).count()));
    static constexpr char NOTE[] = "brixo: the game did not end in time after the signal; stopped\n";
    [[maybe_unused]] const auto written = write(STDERR_FILENO, NOTE, sizeof NOTE - 1);
    _exit(128 + code);
}

}  // namespace

void StopSignals::Install() {
    if (pipe(wake) != 0) {
        // Without the pipe a signal still stops the loop; only the guard is missing.
        std::signal(SIGINT, [](int) { requested = true; });
        std::signal(SIGTERM, [](int) { requested = true; });
        return;
    }
    std::thread(Watch).detach();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}

bool StopSignals::Requested() { return requested.load(); }

}  // namespace App
