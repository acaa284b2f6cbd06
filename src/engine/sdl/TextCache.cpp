/*
 * Renders each text once and hands out the cached texture while it stays in use. Get finds a label
 * by text and layout, or opens the font through Font and renders it, and stamps it with the
 * current frame. EndFrame advances that frame and drops labels with old stamps, so a pointer from
 * Get must not be kept across it.
 */
#include "engine/sdl/TextCache.h"

#include <algorithm>

#include "engine/Log.h"

namespace Engine {

TextCache::TextCache(SDL_Renderer* renderer, std::optional<std::filesystem::path> fontFile)
    : _renderer(renderer), _fontFile(std::move(fontFile)) {}

TTF_Font* TextCache::Font(int pixelSize) {
    if (auto it = _fonts.find(pixelSize); it != _fonts.end()) return it->second.get();
    FontPtr font(TTF_OpenFont(_fontFile->string().c_str(), pixelSize));
    if (!font) {
        // Logged before the reset, which discards the path. After it Get returns null for every
        // size, cached labels included.
        Log::Error("Font " + _fontFile->string() + " cannot be opened: " + TTF_GetError() +
                   "; text falls back to boxes");
        _fontFile.reset();
        return nullptr;
    }
    TTF_Font* raw = font.get();
    _fonts.emplace(pixelSize, std::move(font));
    return raw;
}

const TextCache::Label* TextCache::Get(const std::string& text, int pixelSize, int wrapWidth,
                                       DrawCommand::Align align) {
    if (text.empty() || !_fontFile) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    wrapWidth = std::max(wrapWidth, 0);
    // The numbers end at the first newline, so digits or newlines in the text cannot make two keys
    // collide.
    const std::string key = std::to_string(pixelSize) + ' ' + std::to_string(wrapWidth) + ' ' +
                            std::to_string(static_cast<int>(align)) + '\n' + text;
    if (auto it = _labels.find(key); it != _labels.end()) {
        it->second.lastFrame = _frame;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    constexpr SDL_Color WHITE{255, 255, 255, 255};
    // A line wider than its box breaks at spaces; otherwise only at newlines
    // (wrapped with width 0).
    int singleLine = 0;
    const bool tooWide =
        wrapWidth > 0 && TTF_SizeUTF8(font, text.c_str(), &singleLine, nullptr) == 0 && singleLine > wrapWidth;
    const bool multiLine = text.find('\n') != std::string::npos;
    // The alignment stays set on the font, which labels of one size share, so each wrapped render
    // sets it again.
    if (tooWide || multiLine)
        TTF_SetFontWrappedAlign(font, align == DrawCommand::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == DrawCommand::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                           : TTF_WRAPPED_ALIGN_CENTER);
    SurfacePtr surface(
        !tooWide && !multiLine
            ? TTF_RenderUTF8_Blended(font, text.c_str(), WHITE)
            : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), WHITE, tooWide ? static_cast<Uint32>(wrapWidth) : 0));
    if (!surface) return nullptr;
    TexturePtr texture(SDL_CreateTextureFromSurface(_renderer, surface.get()));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Inserted only once the texture exists, so a failed render leaves no empty entry.
    Label& label = _labels[key];
    label.texture = std::move(texture);
    label.width = surface->w;
    label.height = surface->h;
    label.lastFrame = _frame;
    return &label;
}

void TextCache::EndFrame() {
    ++_frame;
    if (_frame % 60 != 0) return;
    // At frame 360 a label last used in frame 59 goes (59 + 300 < 360); one from frame 60 stays
    // until 420.
    std::erase_if(_labels, [this](const auto& entry) { return entry.second.lastFrame + KEEP_FRAMES < _frame; });
}

}  // namespace Engine
