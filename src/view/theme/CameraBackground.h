#pragma once
#include "engine/Color.h"
#include "engine/ui/Component.h"

namespace Blocks {

// The colour the screen is cleared with behind every node. The engine's
// camera only maps coordinates, so the colour lives here, on the scene's
// root, for the drawing code to read.
class CameraBackground : public Engine::Component {
public:
    using Component::Component;

    Engine::Color BackgroundColor() const { return _color; }
    void SetBackgroundColor(Engine::Color color) { _color = color; }

private:
    Engine::Color _color{0, 0, 0, 1};
};

}  // namespace Blocks
