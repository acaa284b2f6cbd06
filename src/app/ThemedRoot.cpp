/*
 * Produces the whole draw list for one moment: background, title, a sample board and three pieces,
 * in that order so that later shapes lie over earlier ones. It keeps nothing between calls, and
 * the time affects only the subtitle's opacity. Positions are centres measured from the middle of
 * a 720 by 1280 area, with y growing upwards.
 */
#include "app/ThemedRoot.h"

#include <array>
#include <cmath>

namespace App {

namespace {

using Engine::Color;
using Engine::DrawCommand;

DrawCommand Box(DrawCommand::Kind kind, float cx, float cy, float w, float h, Color color, float radius = 0) {
    DrawCommand c;
    c.kind = kind;
    // Corners run clockwise from the top left: top left, top right, bottom right, bottom left.
    c.corners = {{{cx - w / 2, cy + h / 2}, {cx + w / 2, cy + h / 2}, {cx + w / 2, cy - h / 2}, {cx - w / 2, cy - h / 2}}};
    c.color = color;
    c.radius = radius;
    return c;
}

DrawCommand Label(const char* text, float cx, float cy, float size, Color color) {
    DrawCommand c = Box(DrawCommand::Kind::Text, cx, cy, 680, size * 1.5f, color);
    c.text = text;
    c.fontSize = size;
    return c;
}

const std::array<Color, 7> BLOCK_COLORS = {
    Color::FromBytes(0xF2, 0x5F, 0x5C), Color::FromBytes(0xFF, 0xC1, 0x4D), Color::FromBytes(0x6B, 0xCB, 0x77),
    Color::FromBytes(0x4D, 0x96, 0xFF), Color::FromBytes(0xB1, 0x7C, 0xF7), Color::FromBytes(0x3E, 0xC1, 0xD3),
    Color::FromBytes(0xFF, 0x8C, 0x42),
};

// 10 x 10, 0 empty, else a colour number; a few rows to show the palette.
constexpr std::array<const char*, 10> BOARD = {
    "..........", "..........", "....11....", "....11....", "..........",
    ".......3..", "22.....3..", "22..4443..", "5566.77...", "5566777.6.",
};

}  // namespace

Engine::DrawList ThemedRoot::Build(double time) {
    Engine::DrawList list;
    list.push_back(Box(DrawCommand::Kind::Rect, 0, 0, 720, 1280, Color::FromBytes(0x1E, 0x23, 0x3D)));
    list.push_back(Label("Brixo", 0, 500, 96, Color::FromBytes(0xFF, 0xFF, 0xFF)));
    // The opacity swings between 0.5 and 1 and repeats about every 3.14 seconds, as the sine runs
    // at twice the time.
    const float pulse = 0.75f + 0.25f * static_cast<float>(std::sin(time * 2));
    list.push_back(Label("block puzzle", 0, 420, 36, Color{0.8f, 0.85f, 1, pulse}));

    constexpr float CELL = 62;
    constexpr float GAP = 4;
    // The backing is 10 * 62 + 24 = 644 units square, 12 more than the grid on each side.
    list.push_back(Box(DrawCommand::Kind::RoundedRect, 0, 0, 10 * CELL + 24, 10 * CELL + 24,
                       Color::FromBytes(0x14, 0x18, 0x2E), 24));
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            // Subtracting from 4.5 centres the grid: column 0 lies at -279 and column 9 at 279,
            // while row 0 is at the top.
            const float x = (col - 4.5f) * CELL;
            const float y = (4.5f - row) * CELL;
            const char cell = BOARD[row][col];
            // The digits count from 1 and the array from 0, so '1' takes the first colour and '7'
            // the last. Any other digit in BOARD would read outside the array.
            const Color color = cell == '.' ? Color::FromBytes(0x2A, 0x30, 0x52) : BLOCK_COLORS[cell - '1'];
            list.push_back(Box(DrawCommand::Kind::RoundedRect, x, y, CELL - GAP, CELL - GAP, color, 10));
        }
    }
    // Three offered pieces under the board, shapes of the real catalogue.
    const struct {
        float x;
        // A zero-based index into BLOCK_COLORS, one less than the board's digit for the same
        // colour.
        int color;
        std::array<std::array<int, 2>, 4> cells;
    } pieces[] = {
        {-220, 3, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}},
        {-40, 0, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}},
        {220, 4, {{{0, 0}, {0, 1}, {1, 1}, {1, 1}}}},
    };
    constexpr float SMALL = 40;
    for (const auto& piece : pieces) {
        for (const auto& [cx, cy] : piece.cells) {
            // Cell rows go downwards: row 0 lies at -420 and row 1 at -460. For the piece at -220,
            // columns 0 and 1 lie at -240 and -200.
            list.push_back(Box(DrawCommand::Kind::RoundedRect, piece.x + (cx - 0.5f) * SMALL, -460 - (cy - 1) * SMALL,
                               SMALL - 3, SMALL - 3, BLOCK_COLORS[piece.color], 7));
        }
    }
    return list;
}

}  // namespace App
