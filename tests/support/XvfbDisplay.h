#pragma once
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ChildProcess.h"
#include "Eventually.h"

namespace BrixoTest {

// A private X server for one test. Xvfb picks a free display number itself
// (-displayfd) and says which once it accepts connections, so parallel
// tests never collide and nothing waits a fixed time for it.
class XvfbDisplay {
public:
    explicit XvfbDisplay(const std::filesystem::path& folder, const std::string& screen = "800x800x24") {
        int fds[2];
        if (::pipe(fds) != 0) return;
        _server =
            std::make_unique<ChildProcess>(std::vector<std::string>{"sh", "-c",
                                                                    "exec Xvfb -displayfd 3 -nolisten tcp -screen 0 " +
                                                                        screen + " 3>&" + std::to_string(fds[1])},
                                           folder / "xvfb.txt");
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) _display = ":" + number;
    }

    bool Ready() const { return !_display.empty(); }
    const std::string& Name() const { return _display; }

    // An xdotool command line on this display; whether it succeeded.
    bool Xdotool(const std::string& arguments) const {
        const std::string command = "DISPLAY=" + _display + " xdotool " + arguments + " >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }
    // Whether a window of that title is mapped (has appeared on screen).
    bool HasWindow(const std::string& title) const { return Xdotool("search --onlyvisible --name '" + title + "'"); }

private:
    std::unique_ptr<ChildProcess> _server;
    std::string _display;
};

// What a game needs to open its window on this display: the X server, the
// drivers SDL picks for itself, and no sound card.
inline std::map<std::string, std::optional<std::string>> WindowEnv(const XvfbDisplay& display) {
    return {{"DISPLAY", display.Name()},
            {"SDL_VIDEODRIVER", std::nullopt},
            {"SDL_RENDER_DRIVER", std::nullopt},
            {"SDL_AUDIODRIVER", "dummy"}};
}

}  // namespace BrixoTest
