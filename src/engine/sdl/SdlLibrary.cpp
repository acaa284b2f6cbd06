/*
 * Counts live instances under a mutex: the first starts SDL_ttf and SDL_image, the last shuts them
 * and SDL down.
 */
#include "engine/sdl/SdlLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <mutex>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
std::mutex libraryMutex;
int libraryUsers = 0;
}  // namespace

SdlLibrary::SdlLibrary(std::uint32_t subsystems) : _subsystems(subsystems) {
    // Done before the count is raised, so a throw here leaves it unchanged; the destructor would
    // not run to lower it.
    if (subsystems != 0 && SDL_InitSubSystem(subsystems) != 0)
        throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
    std::lock_guard lock(libraryMutex);
    if (libraryUsers++ == 0) {
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
    }
}

SdlLibrary::~SdlLibrary() {
    if (_subsystems != 0) SDL_QuitSubSystem(_subsystems);
    std::lock_guard lock(libraryMutex);
    if (--libraryUsers == 0) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

}  // namespace Engine
