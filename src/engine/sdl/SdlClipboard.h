#pragma once
#include <string>

#include "engine/Clipboard.h"

namespace Engine {

// The desktop clipboard through SDL (X11 or Wayland selection); it needs
// SDL's video, which a window has opened.
class SdlClipboard : public Clipboard {
public:
    bool SetText(const std::string& text) override;
    std::string Text() const override;
};

}  // namespace Engine
