#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace App {

// What the command line asked for.
struct AppOptions {
    std::filesystem::path dataDir;  // empty: the player's data folder
    int width = 0;                  // 0: the backend's default
    int height = 0;
    bool fullscreen = false;
    bool headless = false;
    std::string renderer = "auto";           // "auto", "software" or "accelerated" (a window's)
    std::optional<long> frames;              // run this many frames, then exit
    std::filesystem::path screenshot;        // PNG of the last frame
    std::string remoteConfig;                // kept for the remote configuration
    std::optional<std::string> mode;         // open a game of this mode at once
    bool tutorial = false;                   // with mode: replay its tutorial (how to play)
    int autoplay = 0;                        // developer: placements played for the player
    bool daily = false;                      // developer: open the day's challenge from home
    std::optional<uint64_t> seed;            // developer: the random seed of the run (screenshots)
    bool autoplayRevive = false;             // developer: then lose and watch the revive video
    std::optional<std::string> leaderboard;  // open this mode's leaderboard at start
    std::optional<int> sendReminder;         // a reminder timer fired: show reminder N, no game
    std::string fromReminder;                // opened through a reminder's action with this id
    std::string dialog;                      // developer: "menu" or "settings" over the first screen
    bool developer = false;                  // the developer console on the backquote key
    std::filesystem::path watch;             // a logged game to play back at start (brixo-sim --save-log)

    // Parses argv. Returns an exit code when the program should stop now
    // (--help, --version, a bad option), after printing what CLI11 says.
    static std::optional<int> Parse(int argc, char** argv, AppOptions& options);
    // "540x960" -> 540, 960; false for anything else.
    static bool ParseSize(const std::string& text, int& width, int& height);
};

}  // namespace App
