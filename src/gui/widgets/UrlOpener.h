#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Fundamental::GUI {

// Opens web addresses with the desktop's opener (xdg-open). The address is
// passed as one argument of an argument vector, never through a shell, and
// only http and https addresses are let through, so text from outside
// (remote configuration, a store link) cannot run commands, open local
// files or pass itself off as an option. The launcher is swappable, so
// tests see the argument vector and start nothing.
class UrlOpener {
public:
    static constexpr size_t MAX_URL_LENGTH = 2048;

    // Starts argv[0] (looked up on PATH) with argv; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit UrlOpener(Launcher launcher = SpawnDetached) : _launcher(std::move(launcher)) {}

    // False (logged) for a refused address or a launch that failed.
    bool Open(const std::string& url) const;

    static bool IsAllowed(const std::string& url);
    // An address a player can reach: allowed, its host outside the names
    // reserved for examples and tests (.example, .invalid, .test, localhost).
    static bool IsRealAddress(const std::string& url);
    static std::vector<std::string> Arguments(const std::string& url);
    // posix_spawnp without a shell; the child is reaped on a helper thread.
    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    Launcher _launcher;
};

}  // namespace Fundamental::GUI
