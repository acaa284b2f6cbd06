/*
 * Draws a first start into a small headless window and measures each frame's brightness, so that a
 * screen change dipping towards black is caught. DrawnRun steps the loop, renders, reads the
 * pixels back and averages them. The test takes one still frame, triggers the change, adds 120
 * more frames and has ExpectNoDarkFrame compare the series with its ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/AppRoot.h"
#include "app/Game.h"
#include "app/Home.h"
#include "data/Data.h"
#include "engine/sdl/Backend.h"
#include "gui/windows/GDPR.h"
#include "gui/windows/GameWindowBase.h"
#include "gui/windows/HomeWindowBase.h"
#include "runtime/RunnerBridge.h"

namespace GUI = Fundamental::GUI;

namespace {

constexpr float DT = 1 / 60.f;

// A first start drawn frame by frame into a small headless window; each
// frame's brightness is the mean luma of its pixels (0 black, 255 white).
struct DrawnRun {
    // Declared first because the bridge and the app are built on it; destruction runs in reverse,
    // so it also outlives them.
    Engine::FrameLoop loop;
    Libraries::RunnerBridge bridge{loop};
    App::AppRoot app;
    std::unique_ptr<Engine::Backend> backend = Engine::Backend::OpenHeadless(180, 320);

    explicit DrawnRun(const std::filesystem::path& folder)
        : app(loop, {BRIXO_ASSETS_DIR, folder, std::nullopt, std::nullopt, 0}) {}
    ~DrawnRun() { Fundamental::Data::SetStorage(nullptr); }

    double Frame() {
        loop.Step(DT);
        backend->Render(app.Scene().Draw());
        backend->Present();
        const Engine::PixelImage image = backend->ReadPixels();
        double sum = 0;
        // Four bytes a pixel, alpha left out. The weights add up to 1, so the mean stays within 0
        // to 255.
        for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
            sum += 0.299 * image.rgba[i] + 0.587 * image.rgba[i + 1] + 0.114 * image.rgba[i + 2];
        return sum / (image.rgba.size() / 4);
    }
    std::vector<double> Frames(int count) {
        std::vector<double> out;
        for (int i = 0; i < count; ++i) out.push_back(Frame());
        return out;
    }
    // W is the type the window is looked up by, T the class wanted back; null when W is not
    // showing or its window is not a T.
    template <class W, class T = W>
    T* Showing() {
        auto builder = app.Gui().Showing<W>();
        return builder ? dynamic_cast<T*>(builder->Window()) : nullptr;
    }
};

// The frames of a transition, from the still frame before it to the still
// frame after: none may be darker than both ends.
void ExpectNoDarkFrame(const std::vector<double>& frames, const std::string& what) {
    ASSERT_GE(frames.size(), 2u);
    // Ends of 100 and 140 give a floor of 98: a frame at 97 fails, a plain fade between them
    // passes.
    const double floor = std::min(frames.front(), frames.back()) - 2;  // rounding's margin
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_GE(frames[i], floor) << what << ": frame " << i << " of " << frames.size() << " is " << frames[i]
                                    << ", its ends " << frames.front() << " and " << frames.back();
}

}  // namespace

TEST(TransitionDarknessTest, NoFrameDarkensBetweenTheNoticeAndTheTutorialNorOnTheWayHome) {
    BrixoTest::TempFolder folder;
    DrawnRun run(folder.path);
    run.Frames(60);
    GUI::GDPR* notice = run.Showing<GUI::GDPR>();
    ASSERT_NE(notice, nullptr);
    std::vector<double> agreed{run.Frame()};
    notice->OnAgree();
    const auto toTutorial = run.Frames(120);
    agreed.insert(agreed.end(), toTutorial.begin(), toTutorial.end());
    ExpectNoDarkFrame(agreed, "the notice to the tutorial");

    auto* game = run.Showing<GUI::GameWindowBase, App::Game>();
    ASSERT_NE(game, nullptr);
    std::vector<double> home{run.Frame()};
    game->OnGotoHome();
    const auto toHome = run.Frames(120);
    home.insert(home.end(), toHome.begin(), toHome.end());
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    ASSERT_NE((run.Showing<GUI::HomeWindowBase, App::Home>()), nullptr);
    ExpectNoDarkFrame(home, "the game to home");
}
