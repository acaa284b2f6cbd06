#include "view/board/BlockOutline.h"

#include <algorithm>

#include "engine/ui/DrawContext.h"
#include "engine/ui/GridLayout.h"
#include "view/board/BlockView.h"
#include "view/board/UnitView.h"
#include "view/theme/ThemeAsset.h"
#include "view/theme/ThemeSystem.h"

namespace Blocks {

BlockOutline::BlockOutline(const BlockView& block, ThemeSystem& themeSystem, std::string name)
    : Engine::Node(std::move(name)), _block(block), _themeSystem(themeSystem) {}

std::vector<BlockOutline::Band> BlockOutline::Bands(const IntGrid& cells, float cellSize, float spacing,
                                                    float thickness) {
    std::vector<Band> bands;
    const int width = cells.Width(), height = cells.Height();
    auto filled = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height && cells.At(y, x) > 0; };
    // Each cell owns the square of its pitch (the cell and half the gap
    // around it): squares side by side leave no seam along the band.
    const float pitch = cellSize + spacing;
    const float half = pitch / 2;
    const float t = std::min(thickness, half);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!filled(x, y)) continue;
            const float cx = -pitch * static_cast<float>(width) / 2 + half + pitch * static_cast<float>(x);
            const float cy = pitch * static_cast<float>(height) / 2 - half - pitch * static_cast<float>(y);
            const bool top = !filled(x, y - 1), bottom = !filled(x, y + 1);
            const bool left = !filled(x - 1, y), right = !filled(x + 1, y);
            if (top) bands.push_back({{cx, cy + half - t / 2}, {pitch, t}});
            if (bottom) bands.push_back({{cx, cy - half + t / 2}, {pitch, t}});
            // The sides run between the top and bottom bands, not under them.
            const float high = cy + half - (top ? t : 0), low = cy - half + (bottom ? t : 0);
            if (left) bands.push_back({{cx - half + t / 2, (high + low) / 2}, {t, high - low}});
            if (right) bands.push_back({{cx + half - t / 2, (high + low) / 2}, {t, high - low}});
            // An inner corner: the two bands that meet there lie in the
            // neighbours, and the square between their ends is this cell's.
            for (const int dx : {-1, 1})
                for (const int dy : {-1, 1})
                    if (filled(x + dx, y) && filled(x, y + dy) && !filled(x + dx, y + dy))
                        bands.push_back({{cx + static_cast<float>(dx) * (half - t / 2),
                                          cy - static_cast<float>(dy) * (half - t / 2)},
                                         {t, t}});
        }
    }
    return bands;
}

void BlockOutline::Draw(Engine::DrawContext& context) const {
    if (context.alpha <= 0 || !_block.blocks) return;
    const int value = _block.FirstValue();
    if (value <= 0) return;
    // The piece's colour as its cells would show it in this theme.
    Engine::Color colour{0.5f, 0.5f, 0.5f, 1};
    if (const auto& asset = _themeSystem.Asset()) {
        const int index = std::min(value, UnitView::PALETTE_SIZE) - 1;
        if (const ThemeItem* item =
                asset->GetItem(static_cast<ThemeEnum>(static_cast<int>(ThemeEnum::Block_01) + index)))
            colour = item->color;
    }
    const Engine::GridLayout& grid = _block.GridContainer();
    for (const Band& band : Bands(*_block.blocks, grid.CellSize().x, grid.Spacing().x, THICKNESS)) {
        Engine::DrawCommand command;
        command.kind = Engine::DrawCommand::Kind::Rect;
        const float w = band.size.x / 2, h = band.size.y / 2;
        const Engine::Vector2 c = band.centre;
        command.corners = {context.world.Apply({c.x - w, c.y + h}), context.world.Apply({c.x + w, c.y + h}),
                           context.world.Apply({c.x + w, c.y - h}), context.world.Apply({c.x - w, c.y - h})};
        command.color = {colour.r, colour.g, colour.b, colour.a * context.alpha};
        context.list.push_back(std::move(command));
    }
}

}  // namespace Blocks
