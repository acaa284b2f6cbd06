#include "engine/sdl/SdlClipboard.h"

#include <SDL.h>

#include "engine/Log.h"

namespace Engine {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Log::Warning(std::string("The clipboard did not take the text: ") + SDL_GetError());
    return false;
}

std::string SdlClipboard::Text() const {
    char* text = SDL_GetClipboardText();  // an empty string, never null, when there is none
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

}  // namespace Engine
