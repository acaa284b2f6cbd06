/*
 * Checks that the game falls back to SDL's software renderer when the only OpenGL on offer is
 * itself computed on the CPU. The first two tests call the name check and the remembered-name file
 * directly, while the last starts the real executable on a private X server and reads its choice
 * back from its log. Its runs share one data folder and must keep their table order, since the
 * first leaves behind the file that the second can answer from.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "BackendFixtures.h"
#include "ChildProcess.h"
#include "XvfbDisplay.h"
#include "engine/sdl/GlRendererCache.h"
#include "engine/sdl/SoftwareGl.h"

namespace Engine {
namespace {

// The Radeon row contains "LLVM 15.0.6" just as the first llvmpipe row does, so a match on "LLVM"
// alone would take a GPU for software. llvmpipe appears in both lower and upper case, so the match
// must not depend on case.
TEST(SoftwareGlTest, MesasSoftwareRasterisersAreToldFromGpus) {
    const struct {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 (SWRAST)", true},
        {"LLVMPIPE", true},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Red Hat VirtIO GPU)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SoftwareGl::IsSoftware(c.glRenderer), c.software) << c.glRenderer;
}

TEST(GlRendererCacheTest, ARememberedRendererCountsOnlyForItsDisplay) {
    TempFolder folder;
    const auto file = folder.Path() / "gl-renderer.txt";
    EXPECT_FALSE(GlRendererCache::Read(file, "DISPLAY=:0")) << "no file yet";
    ASSERT_TRUE(GlRendererCache::Write(file, "DISPLAY=:0", "llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_EQ(GlRendererCache::Read(file, "DISPLAY=:0"), "llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_FALSE(GlRendererCache::Read(file, "DISPLAY=:1")) << "another display is probed again";
    ASSERT_TRUE(GlRendererCache::Write(file, "DISPLAY=:1", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_EQ(GlRendererCache::Read(file, "DISPLAY=:1"), "Mesa Intel(R) UHD Graphics 620 (KBL GT2)");
    // The unnamed stream truncates the file and closes at the end of this statement, so the text
    // is on disk before the next line reads it. Only the display line is left, with no renderer
    // after it.
    std::ofstream(file) << "DISPLAY=:1\n";
    EXPECT_FALSE(GlRendererCache::Read(file, "DISPLAY=:1")) << "half a file is no answer";
}

// The renderer the game's window chose, from its log line ("Renderer: software, vsync").
std::string RendererOf(const std::string& log) {
    const auto at = log.find("Renderer: ");
    if (at == std::string::npos) return "";
    const auto start = at + std::string("Renderer: ").size();
    // "Renderer: software, vsync" gives "software". If neither a comma nor a newline follows, npos
    // - start is still longer than the rest of the log, and substr stops at its end.
    return log.substr(start, log.find_first_of(",\n", start) - start);
}

// Xvfb has no GPU: its OpenGL is Mesa's llvmpipe, so the game draws with
// SDL's software renderer unless told otherwise by --renderer or SDL_RENDER_DRIVER.
TEST(BrixoRendererTest, ASoftwareOpenGlGivesWayToTheSoftwareRendererUnlessTheOptionsSayOtherwise) {
    using namespace std::chrono_literals;
    TempFolder folder;
    const BrixoTest::XvfbDisplay display(folder.Path());
    ASSERT_TRUE(display.Ready());
    const auto data = folder.Path() / "data";
    const struct {
        const char* renderer;
        std::optional<std::string> sdlDriver;
        const char* expected;
    } cases[] = {
        {"auto", std::nullopt, "software"},  // the probe's answer
        {"auto", std::nullopt, "software"},  // remembered from the start before
        {"software", std::nullopt, "software"}, {"accelerated", std::nullopt, "opengl"}, {"auto", "opengl", "opengl"},
        {"software", "opengl", "opengl"},       {"accelerated", "software", "software"},
    };
    int run = 0;
    // Where a row sets both, the environment variable wins over --renderer: "software" with opengl
    // draws with opengl, and "accelerated" with software draws with software.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.renderer) + " with SDL_RENDER_DRIVER=" + c.sdlDriver.value_or("(unset)"));
        auto env = BrixoTest::WindowEnv(display);
        env["SDL_RENDER_DRIVER"] = c.sdlDriver;
        const auto out = folder.Path() / ("out" + std::to_string(run++) + ".txt");
        BrixoTest::ChildProcess game({BRIXO_EXECUTABLE, "--window", "360x640", "--frames", "2", "--mode", "classic",
                                      "--data-dir", data.string(), "--renderer", c.renderer},
                                     out, env);
        // The log is read only after the game has ended, so it is complete. A run that fails or
        // takes over 60 seconds ends the whole test, as later rows build on the same data folder.
        ASSERT_EQ(game.ExitCode(60s), 0);
        std::ifstream in(out);
        const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(RendererOf(log), c.expected) << log.substr(0, 2000);
        // run was already raised when the output file was named, so 1 means the first row, the one
        // that started with no remembered renderer.
        if (run == 1) {
            EXPECT_NE(log.find("OpenGL here is llvmpipe"), std::string::npos) << "the probe named Mesa's rasteriser";
            EXPECT_TRUE(GlRendererCache::Read(data / "gl-renderer.txt", "DISPLAY=" + display.Name()));
        }
    }
}

}  // namespace
}  // namespace Engine
