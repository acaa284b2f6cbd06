// Frame cost of the software renderer: 300 textured rectangles and 20 text
// labels on a headless 720 x 1280 (and 1080 x 1920) surface, and the same
// with the longest label a text from outside may show.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/sdl/Backend.h"
#include "engine/ui/Text.h"

namespace {

using Engine::Color;
using Engine::DrawCommand;

DrawCommand Quad(DrawCommand::Kind kind, float cx, float cy, float w, float h, Color color) {
    DrawCommand c;
    c.kind = kind;
    c.corners = {
        {{cx - w / 2, cy + h / 2}, {cx + w / 2, cy + h / 2}, {cx + w / 2, cy - h / 2}, {cx - w / 2, cy - h / 2}}};
    c.color = color;
    return c;
}

// A cell sprite like the board's: a lit square with a darker rim.
Engine::PixelImage CellImage(Color base) {
    constexpr int SIZE = 64;
    Engine::PixelImage image(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const bool rim = x < 5 || y < 5 || x >= SIZE - 5 || y >= SIZE - 5;
            const float light = rim ? 0.7f : 1.0f - 0.3f * y / SIZE;
            image.Set(x, y, {base.r * light, base.g * light, base.b * light, 1});
        }
    }
    return image;
}

struct Scene {
    std::unique_ptr<Engine::Backend> backend;
    Engine::DrawList list;
    size_t changingLabel = 0;
};

Scene MakeScene(int width, int height) {
    Scene scene;
    scene.backend = Engine::Backend::OpenHeadless(width, height);
    const Color colors[] = {
        {0.95f, 0.37f, 0.36f, 1}, {1, 0.76f, 0.3f, 1}, {0.42f, 0.8f, 0.47f, 1}, {0.3f, 0.59f, 1, 1}};
    for (int i = 0; i < 4; ++i) scene.backend->AddImage("cell" + std::to_string(i), CellImage(colors[i]));
    scene.list.push_back(Quad(DrawCommand::Kind::Rect, 0, 0, 720, 1280, {0.12f, 0.14f, 0.24f, 1}));
    // 300 sprites: a 15 x 20 grid of 44-unit cells, some tinted translucent.
    for (int i = 0; i < 300; ++i) {
        const int col = i % 15;
        const int row = i / 15;
        DrawCommand cell = Quad(DrawCommand::Kind::Image, (col - 7) * 46.f, (9.5f - row) * 46.f + 60, 44, 44,
                                i % 7 == 0 ? Color{1, 1, 1, 0.6f} : Color{1, 1, 1, 1});
        cell.sprite = "cell" + std::to_string(i % 4);
        scene.list.push_back(cell);
    }
    // 20 labels in two columns, sizes from 24 to 62 units.
    for (int i = 0; i < 20; ++i) {
        DrawCommand label =
            Quad(DrawCommand::Kind::Text, i % 2 ? 180.f : -180.f, -420.f - (i / 2) * 24.f, 340, 40, {1, 1, 1, 1});
        label.text = i == 0 ? "Score 0" : "Label number " + std::to_string(i);
        label.fontSize = 24 + 2 * i;
        if (i == 0) scene.changingLabel = scene.list.size();
        scene.list.push_back(label);
    }
    return scene;
}

void SetEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
}

// share_of_16.7ms: the frame time over a 60 fps frame budget.

// Unchanged labels: every texture comes from the caches.
void BM_RenderStaticFrame(benchmark::State& state) {
    SetEnvironment();
    Scene scene = MakeScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    scene.backend->Render(scene.list);  // warm the caches
    for (auto _ : state) {
        scene.backend->Render(scene.list);
        scene.backend->Present();
    }
    state.counters["share_of_16.7ms"] =
        benchmark::Counter(1.0 / 60, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderStaticFrame)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// One label (a score) changes every frame: one text texture made per frame.
void BM_RenderFrameWithChangingScore(benchmark::State& state) {
    SetEnvironment();
    Scene scene = MakeScene(720, 1280);
    int score = 0;
    for (auto _ : state) {
        scene.list[scene.changingLabel].text = "Score " + std::to_string(++score);
        scene.backend->Render(scene.list);
        scene.backend->Present();
    }
    state.counters["share_of_16.7ms"] =
        benchmark::Counter(1.0 / 60, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderFrameWithChangingScore)->Unit(benchmark::kMillisecond);

// The longest label a text from outside may show (Text::OUTSIDE_LABEL code
// points, accented letters of two bytes among plain ones) in a dialog-sized
// box over the same scene; argument 1: its text changes every frame, so it is
// laid out anew each time (the worst case), 0: drawn from the cache.
void BM_RenderLongestOutsideLabel(benchmark::State& state) {
    SetEnvironment();
    Scene scene = MakeScene(720, 1280);
    DrawCommand label = Quad(DrawCommand::Kind::Text, 0, 200, 600, 400, {1, 1, 1, 1});
    label.fontSize = 32;
    std::string text;
    // Six digits at its end make each frame's text new (none from the cache).
    for (int i = 0; i < Engine::Text::OUTSIDE_LABEL - 6; ++i) text += i % 5 == 0 ? "\xc3\xa9" : i % 9 == 0 ? " " : "w";
    const auto numbered = [&text](int n) {
        const std::string digits = std::to_string(1'000'000 + n % 1'000'000);
        return text + digits.substr(1);
    };
    label.text = numbered(0);
    const size_t at = scene.list.size();
    scene.list.push_back(label);
    scene.backend->Render(scene.list);
    const bool changing = state.range(0) != 0;
    int frame = 0;
    for (auto _ : state) {
        if (changing) scene.list[at].text = numbered(++frame);
        scene.backend->Render(scene.list);
        scene.backend->Present();
    }
    state.counters["share_of_16.7ms"] =
        benchmark::Counter(1.0 / 60, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderLongestOutsideLabel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
