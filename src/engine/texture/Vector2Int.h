#pragma once

namespace Engine {

// A whole-number pair: a size or a position in pixels.
struct Vector2Int {
    int x = 0;
    int y = 0;

    friend bool operator==(Vector2Int, Vector2Int) = default;
};

}  // namespace Engine
