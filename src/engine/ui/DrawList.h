#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"

namespace Engine {

// What the scene asks a backend to draw in one frame, in drawing order.
// Positions are in design space (720 x 1280 units, origin at the centre,
// y up); the backend maps them to pixels. Colours already carry the
// opacity of every canvas group above the node.
struct DrawCommand {
    enum class Kind {
        Rect,         // a filled quad
        RoundedRect,  // a filled quad with rounded corners (`radius` design units)
        Image,        // `sprite` stretched over the quad, tinted by `color`
        Text,         // `text` laid out inside the quad
        PushClip,     // clip what follows to the quad's bounding box
        PopClip,
    };
    enum class Align { Left, Center, Right };

    Kind kind = Kind::Rect;
    // Corners after every transform: top-left, top-right, bottom-right, bottom-left.
    std::array<Vector2, 4> corners{};
    Color color{1, 1, 1, 1};
    float radius = 0;
    std::string sprite;   // resource name of an image
    std::string text;     // UTF-8
    float fontSize = 32;  // design units
    Align align = Align::Center;

    // Lets the loop skip a frame identical to the one on screen.
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

using DrawList = std::vector<DrawCommand>;

}  // namespace Engine
