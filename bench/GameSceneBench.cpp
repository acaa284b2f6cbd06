// Frame cost of a game in progress: a classic board half full, three pieces
// offered and the score above, stepped, drawn into a draw list and rendered
// by the software renderer on a headless surface of 720 x 1280 and of
// 1080 x 1920. One case waits for a move, the other drags a piece across the
// board every frame (shadow and clear preview recomputed as the cell under
// it changes).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "DealCorpus.h"
#include "data/Data.h"
#include "data/storage/MemoryStorage.h"
#include "engine/FrameLoop.h"
#include "engine/sdl/Backend.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scene.h"
#include "game/board/ListExtension.h"
#include "view/board/BlockView.h"
#include "view/game/BrixoView.h"
#include "view/game/GameViews.h"
#include "view/theme/ThemeAsset.h"
#include "view/theme/ThemeSystem.h"

namespace {

constexpr float FRAME = 1 / 60.f;

struct GameScene {
    Engine::FrameLoop loop;
    Engine::Scene scene{loop};
    Blocks::ThemeSystem themes{loop, Blocks::ThemeAsset::Defaults(), nullptr};
    std::unique_ptr<Blocks::BrixoView> view;
    std::unique_ptr<Blocks::GameViews> views;  // the score text, praise and bomb layer
    std::unique_ptr<Engine::Backend> backend;

    GameScene(int width, int height) : backend(Engine::Backend::OpenHeadless(width, height)) {
        Fundamental::Data::SetStorage(std::make_shared<Fundamental::MemoryStorage>());
        Fundamental::Data::Reset();
        auto board = Blocks::Oracle::DealCorpus::PlayOuts(Blocks::Oracle::DealCorpus::Classic(), 50, 1, 3).front();
        Blocks::ListExtension::Seed(3);
        // The game window's full-screen panel, as in the game.
        auto& panel = scene.Root().AddChild<Engine::Image>("Game");
        panel.SetSize({Engine::Scene::DESIGN_WIDTH, Engine::Scene::DESIGN_HEIGHT});
        panel.SetColor(Engine::Color::FromBytes(0xF6, 0xEF, 0xE2));
        view = std::make_unique<Blocks::BrixoView>(panel, loop, themes);
        views = Blocks::GameViews::Attach(*view);
        Blocks::BrixoGame::RawData backup;
        backup.modeId = board.mode.id;
        backup.board.values = std::make_shared<Blocks::IntGrid>(board.board);
        for (int i = 0; i < 3; ++i) {
            Blocks::NextGeometric piece;
            piece.values = board.patterns[static_cast<std::size_t>(i)][0];
            backup.nextGeometrics.push_back(piece);
        }
        view->Argument.modeId = board.mode.id;
        view->Argument.backup = backup;
        view->InitGame(board.mode);
        for (int i = 0; i < 60; ++i) Frame();
    }
    ~GameScene() {
        views.reset();
        view.reset();
        Fundamental::Data::SetStorage(nullptr);
    }

    void Frame() {
        loop.Step(FRAME);
        backend->Render(scene.Draw());
        backend->Present();
    }
};

// Printed with an "s" suffix: read it as the fraction of a 60 fps frame.
void Report(benchmark::State& state) {
    state.counters["share_of_16.7ms"] =
        benchmark::Counter(1.0 / 60, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_GameSceneWaiting(benchmark::State& state) {
    GameScene game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) game.Frame();
    Report(state);
}

void BM_GameSceneDragging(benchmark::State& state) {
    GameScene game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Engine::Input& input = game.scene.GetInput();
    const Engine::Vector3 at = game.view->nextBlocks.at(0)->WorldPosition();
    input.PointerDown({at.x, at.y});
    for (int i = 0; i < 15; ++i) game.Frame();
    int step = 0;
    for (auto _ : state) {
        // Back and forth over the board, a few units a frame.
        const float t = static_cast<float>(step++ % 240) / 240.f;
        const float x = -300 + 600 * (t < 0.5f ? 2 * t : 2 - 2 * t);
        input.PointerMove({x, at.y + 400 + 200 * t});
        game.Frame();
    }
    input.PointerUp({0, -600});
    Report(state);
}

}  // namespace

BENCHMARK(BM_GameSceneWaiting)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSceneDragging)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // No display is needed: the software renderer on an offscreen surface.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
