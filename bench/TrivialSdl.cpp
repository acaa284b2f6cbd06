// The yardstick for the game's start-up: the least an SDL2 program does to
// show one frame, with nothing of the game. `--headless` draws into a
// surface with the software renderer, as the game's headless run does;
// otherwise it opens a window with SDL's software renderer (the game's choice
// without a GPU), draws and presents one frame. Compared side by side with
// the game by bench/startup.
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
    const bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (headless) {
        if (SDL_Init(0) != 0) return 1;
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    } else {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
        window = SDL_CreateWindow("Trivial", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 360, 640, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    }
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0xF6, 0xEF, 0xE2, 0xFF);
    SDL_RenderClear(renderer);
    SDL_Rect board{40, 200, 640, 640};
    SDL_SetRenderDrawColor(renderer, 0x30, 0x30, 0x40, 0xFF);
    SDL_RenderFillRect(renderer, &board);
    SDL_RenderPresent(renderer);
    SDL_PumpEvents();
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
