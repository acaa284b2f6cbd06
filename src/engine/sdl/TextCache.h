#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/sdl/SdlHandles.h"
#include "engine/ui/DrawList.h"

namespace Engine {

// Rendered labels, white on transparent, keyed by text and pixel size, so a
// frame of unchanged labels only draws textures. Labels not drawn for a
// while are dropped (see EndFrame).
class TextCache {
public:
    struct Label {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;
    };

    // No font file: every Get returns null and callers draw a fallback.
    TextCache(SDL_Renderer* renderer, std::optional<std::filesystem::path> fontFile);

    bool HasFont() const { return _fontFile.has_value(); }
    // Null for empty text, a missing font or a text SDL_ttf cannot render.
    // A text wider than `wrapWidth` pixels (0: no limit) is broken into
    // lines, which line up with each other as `align` says.
    const Label* Get(const std::string& text, int pixelSize, int wrapWidth = 0,
                     DrawCommand::Align align = DrawCommand::Align::Center);
    void EndFrame();
    size_t Size() const { return _labels.size(); }

    static constexpr std::uint64_t KEEP_FRAMES = 300;  // ~5 s at 60 fps

private:
    TTF_Font* Font(int pixelSize);

    SDL_Renderer* _renderer;
    std::optional<std::filesystem::path> _fontFile;
    std::map<int, FontPtr> _fonts;
    std::unordered_map<std::string, Label> _labels;  // key: size, wrap width, alignment, '\n', text
    std::uint64_t _frame = 1;
};

}  // namespace Engine
