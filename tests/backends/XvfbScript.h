#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace BrixoTest {

// What every such script begins with: the game and the folder from its
// arguments, the game's analytics log and prefs.db there, a failure that
// ends the game ($pid) too, and the pointer's drags as a hand makes them.
constexpr const char* XVFB_PLAYER = R"SH(#!/bin/sh
game="$1"; dir="$2"
log="$dir/data/analytics.jsonl"; db="$dir/data/prefs.db"
fail() { echo "$1" >&2; kill $pid 2>/dev/null; exit 3; }
logged() { grep -q "\"name\":\"$1\"" "$log"; }
# drag FROM_X FROM_Y TO_X TO_Y (window pixels)
drag() {
  xdotool search --name Brixo mousemove --window %1 $1 $2 mousedown 1 sleep 0.4 \
    mousemove --window %1 $1 $(($2 - 10)) sleep 0.1 \
    mousemove --window %1 $((($1 + $3) / 2)) $((($2 + $4) / 2)) sleep 0.1 \
    mousemove --window %1 $3 $4 sleep 0.2 mousemove --window %1 $3 $4 sleep 0.2 mouseup 1
}
# drag_until EVENT FROM_X FROM_Y TO_X TO_Y: a drop the game missed (a
# machine so busy that the whole gesture fell into one frame) goes back to
# its slot; drag again, up to five times.
drag_until() {
  event="$1"; shift; tries=0
  until logged "$event"; do
    tries=$((tries + 1)); [ $tries -gt 5 ] && fail "no $event after $((tries - 1)) drags"
    drag "$@"; n=0
    until logged "$event" || [ $n -gt 20 ]; do n=$((n + 1)); sleep 0.1; done
  done
}
)SH";

// Runs a shell script, after XVFB_PLAYER, in a display of its own (xvfb-run), with SDL free to
// open a real window and audio on the dummy driver. The script is called with
// the game's path and `folder`; what it prints goes to folder/out.txt.
// Returns the script's exit status as std::system gives it.
inline int RunInXvfb(const std::string& script, const std::filesystem::path& folder, const std::string& executable) {
    const auto path = folder / "run.sh";
    std::ofstream(path) << XVFB_PLAYER << script;
    const std::string command =
        "env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER SDL_AUDIODRIVER=dummy xvfb-run -a -s "
        "'-screen 0 800x800x24' sh '" +
        path.string() + "' '" + executable + "' '" + folder.string() + "' >'" + (folder / "out.txt").string() +
        "' 2>&1";
    return std::system(command.c_str());
}

}  // namespace BrixoTest
