#include "app/StopSignals.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace App {

namespace {

std::atomic<bool> requested{false};
std::atomic<long long> firstAt{0};  // ns on the monotonic clock; 0: no signal yet
int wake[2] = {-1, -1};

// A repeat this soon is the same request sent twice (timeout(1) signals the
// game and then its process group), not a player asking again.
constexpr long long REPEAT_NS = 500'000'000;

long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Only what is safe in a signal handler: atomics, clock_gettime, write, _exit.
void OnSignal(int signal) {
    const long long now = NowNs();
    long long none = 0;
    if (!firstAt.compare_exchange_strong(none, now)) {
        if (now - none >= REPEAT_NS) _exit(128 + signal);
        return;
    }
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
