#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

// Keeps SDL, SDL_ttf and SDL_image initialised while any backend lives.
// SDL subsystems (video, audio) are counted by SDL itself; this adds the
// libraries around it.
class SdlLibrary {
public:
    // SDL_INIT_* subsystems to start (0 for none). Throws
    // std::runtime_error naming SDL's error when a subsystem fails.
    static std::shared_ptr<SdlLibrary> Acquire(std::uint32_t subsystems) {
        return std::make_shared<SdlLibrary>(subsystems);
    }

    explicit SdlLibrary(std::uint32_t subsystems);
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
    ~SdlLibrary();

private:
    std::uint32_t _subsystems;
};

}  // namespace Engine
