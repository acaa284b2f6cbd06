#pragma once
#include <string>
#include <vector>

#include "engine/Vector2.h"
#include "engine/ui/Node.h"
#include "game/board/Array2D.h"

namespace Blocks {

class BlockView;
class ThemeSystem;

// The outline of a piece: a band around the shape its cells make, in the
// piece's colour, with nothing inside. Where a piece is shown filled (the
// shadow of where it lands), an outline reads as something else: the
// tutorial's target. Drawn over the cells of the BlockView it is a child
// of, at that view's cell size and spacing.
class BlockOutline : public Engine::Node {
public:
    static constexpr float THICKNESS = 6;

    // One straight piece of the band, in the piece's local units.
    struct Band {
        Engine::Vector2 centre;
        Engine::Vector2 size;
        bool operator==(const Band&) const = default;
    };

    BlockOutline(const BlockView& block, ThemeSystem& themeSystem, std::string name = "Outline");

    // The band around the cells above zero of `cells`, laid out as a grid
    // of `cellSize` cells `spacing` apart, centred on the origin (row 0 on
    // top). It runs inside the shape's edge, `thickness` wide, and no two
    // bands overlap: a translucent outline has no darker corners.
    static std::vector<Band> Bands(const IntGrid& cells, float cellSize, float spacing, float thickness);

    void Draw(Engine::DrawContext& context) const override;

private:
    const BlockView& _block;
    ThemeSystem& _themeSystem;
};

}  // namespace Blocks
