#include "engine/sdl/GlProbe.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/sdl/SoftwareGl.h"

namespace Engine {

namespace {

[[noreturn]] void ProbeAndExit(int fd) {
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window && SDL_GL_CreateContext(window)) {
            const std::string name = SoftwareGl::CurrentRenderer();
            for (std::size_t sent = 0; sent < name.size();) {
                const ssize_t n = write(fd, name.data() + sent, name.size() - sent);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
        }
    }
    // No clean-up: the display server drops what the child made, and the
    // parent's buffers and handlers are not the child's to run.
    _exit(0);
}

}  // namespace

GlProbe::GlProbe() {
    int fds[2];
    if (pipe(fds) != 0) return;
    _child = fork();
    if (_child == 0) {
        // Dies with the game, and holds none of its files (the data folder's
        // lock, the database) a moment longer than the game does.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        [[maybe_unused]] const int niced = nice(19);  // the game's own start comes first
        if (fds[1] > 3) close_range(3, static_cast<unsigned>(fds[1]) - 1, 0);
        close_range(static_cast<unsigned>(fds[1]) + 1, ~0U, 0);
        ProbeAndExit(fds[1]);
    }
    close(fds[1]);
    if (_child < 0) {
        close(fds[0]);
        return;
    }
    _fd = fds[0];
}

GlProbe::~GlProbe() {
    if (_child > 0) kill(_child, SIGKILL);
    Reap();
}

bool GlProbe::Read(std::chrono::milliseconds timeout) {
    if (_fd < 0) return true;
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd wait{_fd, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(std::max<long>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char buffer[256];
        const ssize_t n = read(_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return true;
        _answer.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string GlProbe::Answer(std::chrono::milliseconds timeout) {
    if (!Read(timeout)) {
        _answer.clear();  // cut short: not to be trusted
        if (_child > 0) kill(_child, SIGKILL);
    }
    Reap();
    return _answer;
}

std::optional<std::string> GlProbe::Poll() {
    if (_fd >= 0 && !Read(std::chrono::milliseconds(0))) return std::nullopt;
    Reap();
    return _answer;
}

void GlProbe::Reap() {
    if (_fd >= 0) close(_fd);
    _fd = -1;
    if (_child > 0)
        while (waitpid(_child, nullptr, 0) < 0 && errno == EINTR) {}
    _child = -1;
}

}  // namespace Engine
