#pragma once

namespace App {

// A request to leave the game, asked by the home scene's exit question and
// carried out by the frame loop: records flushed, window closed, status 0.
struct AppQuit {
    bool requested = false;
    void Quit() { requested = true; }
};

}  // namespace App
