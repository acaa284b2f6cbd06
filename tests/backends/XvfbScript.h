#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace BrixoTest {

// Runs a shell script in a display of its own (xvfb-run), with SDL free to
// open a real window and audio on the dummy driver. The script is called with
// the game's path and `folder`; what it prints goes to folder/out.txt.
// Returns the script's exit status as std::system gives it.
inline int RunInXvfb(const std::string& script, const std::filesystem::path& folder, const std::string& executable) {
    const auto path = folder / "run.sh";
    std::ofstream(path) << script;
    const std::string command =
        "env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER SDL_AUDIODRIVER=dummy xvfb-run -a -s "
        "'-screen 0 800x800x24' sh '" +
        path.string() + "' '" + executable + "' '" + folder.string() + "' >'" + (folder / "out.txt").string() +
        "' 2>&1";
    return std::system(command.c_str());
}

}  // namespace BrixoTest
