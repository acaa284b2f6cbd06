/*
 * Declares the command line with CLI11 and writes the parsed values straight into an AppOptions
 * that the caller owns. The window size takes a detour: it arrives as one text, is checked during
 * parsing by ParseSize, and is split by a second ParseSize call once parsing has succeeded. A bad
 * value therefore ends as a CLI11 error with an exit code, and an empty result tells the caller to
 * go on.
 */
#include "app/AppOptions.h"

#include "loading/BrixoVersion.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace App {

// Writes width and height only after both numbers have passed, so on false the caller's values
// stay as they were.
bool AppOptions::ParseSize(const std::string& text, int& width, int& height) {
    // The first x or X splits the text. In "540x960x2" the second x falls into the height part,
    // where the number stops early and the text is refused.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0;
    int h = 0;
    const char* end = text.data() + text.size();
    auto first = std::from_chars(text.data(), text.data() + x, w);
    auto second = std::from_chars(text.data() + x + 1, end, h);
    // The pointer checks demand that each number fills its whole part: "540 x960" stops at the
    // space and fails. An empty part or a number too big for int shows up in ec.
    if (first.ec != std::errc() || first.ptr != text.data() + x || second.ec != std::errc() || second.ptr != end)
        return false;
    // Both limits are allowed, so 16x16384 passes and 15x960 does not; negative numbers, which
    // from_chars accepts, are refused here too.
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

std::optional<int> AppOptions::Parse(int argc, char** argv, AppOptions& options) {
    CLI::App app{"Brixo, a block-placement puzzle game", "brixo"};
    app.set_version_flag("--version", std::string("brixo ") + BRIXO_VERSION);
    // Bound as text because one option fills two fields; it stays empty when --window is not
    // given.
    std::string window;
    app.add_option("--data-dir", options.dataDir, "Folder of the player's data (default: $XDG_DATA_HOME/brixo)");
    app.add_option("--window", window, "Window size in points, WxH (headless: the image size in pixels)")
        ->check([](const std::string& text) {
            int w = 0;
            int h = 0;
            return ParseSize(text, w, h) ? std::string() : "expected WxH, e.g. 540x960";
        });
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    app.add_flag("--headless", options.headless, "No window and no sound: draw offscreen");
    app.add_option("--renderer", options.renderer,
                   "How the window draws: auto (the GPU, or SDL's software renderer where OpenGL is a software "
                   "rasteriser such as llvmpipe), software or accelerated; SDL_RENDER_DRIVER, when set, chooses "
                   "instead")
        ->check(CLI::IsMember({"auto", "software", "accelerated"}));
    app.add_option("--frames", options.frames, "Run this many frames, then exit")->check(CLI::PositiveNumber);
    app.add_option("--screenshot", options.screenshot, "Write the last frame as a PNG file");
    // The option is kept so that --tutorial can name it in needs(): --tutorial without --mode is a
    // parse error.
    auto* mode = app.add_option("--mode", options.mode,
                                "Open a game of this mode (classic, border, sudoku, ...), skipping the notice");
    app.add_flag("--tutorial", options.tutorial, "With --mode: replay that mode's tutorial (how to play)")->needs(mode);
    app.add_flag("--daily", options.daily,
                 "Developer: from the home scene, open the day's challenge once the score service has given it "
                 "(with --autoplay, played for the player; screenshots)");
    app.add_option("--autoplay", options.autoplay, "Developer: play this many random placements (screenshots)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--send-reminder", options.sendReminder,
                   "Show reminder N if it is the newest one due (run by its systemd user timer)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--from-reminder", options.fromReminder, "The game was opened through a reminder's action ID");
    app.add_option("--dialog", options.dialog,
                   "Developer: open the in-game menu, the settings or the sound settings at start (screenshots)")
        ->check(CLI::IsMember({"menu", "settings", "sound"}));
    app.add_flag("--autoplay-revive", options.autoplayRevive,
                 "Developer, with --autoplay: then lose the game and watch the revive offer's video");
    app.add_flag("--developer", options.developer,
                 "Developer: the backquote key opens the console of developer commands (end a game, ads, sounds)");
    app.add_option("--seed", options.seed, "Developer: seed the deals and the autoplay, for repeatable screenshots");
    app.add_option("--remote-config", options.remoteConfig, "Remote configuration document (path)");
    app.add_option("--leaderboard", options.leaderboard, "Open the leaderboard of this mode (or total) at start");
    app.add_option("--watch", options.watch,
                   "Play back a logged game at start ({mode, seed, moves, score}, as brixo-sim play --save-log "
                   "writes it), over the first screen");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version also arrive here as exceptions; for them exit prints the text and
        // returns 0, for real errors a nonzero code.
        return app.exit(error);
    }
    // The result can be ignored because the check above has already accepted this text.
    if (!window.empty()) ParseSize(window, options.width, options.height);
    return std::nullopt;
}

}  // namespace App
