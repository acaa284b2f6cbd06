#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "BackendFixtures.h"

namespace Engine {
namespace {

// The real game in a real window under Xvfb, driven with xdotool: it runs
// six seconds of frames and saves the last one; the pointer or the key does
// its work a second and a half after the window appears, once the notice is up.
int RunInWindow(const std::filesystem::path& folder, const std::string& xdotoolArgs) {
    const std::string game = std::string("'") + BRIXO_EXECUTABLE + "' --window 360x640 --frames 360 --data-dir '" +
                             (folder / "data").string() + "' --screenshot '" + (folder / "last.png").string() + "'";
    const std::string script = game + " & sleep 1.5; xdotool " + xdotoolArgs + "; wait";
    const std::string command = "env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER SDL_AUDIODRIVER=dummy xvfb-run -a -s "
                                "'-screen 0 800x800x24' sh -c \"" + script + "\" >'" + (folder / "out.txt").string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const Color NOTICE_DAY = Color::FromBytes(0xF6, 0xEF, 0xE2);

// The first start shows the data-use notice; agreeing with its button or
// the back key leaves it for a classic game.
TEST(BrixoWindowTest, DataUseNoticeClosesOnItsButtonAndOnTheBackKeyForAGame) {
    const struct {
        const char* how;
        std::string xdotool;
    } cases[] = {
        // Agree is 200 pixels below the centre of the 360 x 640 window.
        {"button", "search --sync --name Brixo sleep 1.5 mousemove --window %1 180 520 click 1"},
        {"back key", "search --sync --name Brixo sleep 1.5 mousemove --window %1 180 320 key Escape"},
        {"nothing", "search --sync --name Brixo sleep 1.5 mousemove --window %1 180 320"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TempFolder folder;
        ASSERT_EQ(RunInWindow(folder.Path(), c.xdotool), 0);
        const auto image = PixelImage::LoadPng(folder.Path() / "last.png");
        ASSERT_TRUE(image);
        const Letterbox map(image->width, image->height);
        // Outside the notice's card, where the board's top-left cell lies.
        const Color cell = PixelAt(*image, map, {-279, 389});
        if (std::string(c.how) == "nothing") {
            EXPECT_TRUE(Near(cell, NOTICE_DAY)) << "the notice waits for the player";
        } else {
            EXPECT_FALSE(Near(cell, NOTICE_DAY, 0.04f)) << "the notice is gone, a board is drawn: " << Describe(cell);
        }
    }
}

}  // namespace
}  // namespace Engine
