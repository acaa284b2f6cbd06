#pragma once
#include <functional>
#include <vector>

#include "game/board/Array2D.h"
#include "game/board/Position.h"
#include "game/board/Shape.h"

namespace Blocks {

// One int grid with its board shape. The board and every offered piece are
// Geometrics; `values` is never stored, `encodeValues` is its stored form.
class Geometric {
public:
    Grid values;
    std::vector<std::vector<int32_t>> encodeValues;
    Blocks::Shape shape = Blocks::Shape::FULL;

    Geometric() = default;
    Geometric(const Geometric&) = default;
    Geometric& operator=(const Geometric&) = default;
    virtual ~Geometric() = default;

    // Deep copy of the cells and the shape.
    virtual void Copy(const Geometric& src);

    bool CanInsert(const Geometric& geometric, int x, int y) const;
    void Insert(const Geometric& geometric, int x, int y);
    // x outer, y inner.
    void ForEach(const std::function<void(int x, int y, int32_t value)>& action) const;
    std::vector<Position> FindAllAlreadyValue() const;
    int32_t ValueAt(int x, int y) const { return Cells().At(y, x); }
    int32_t ValueAt(Position p) const { return Cells().At(p.y, p.x); }
    int Width() const { return Cells().Width(); }
    int Height() const { return Cells().Height(); }

    void CreateBoard(int size);
    void SetupQuad();
    void SetupFull() { shape = Blocks::Shape::FULL; }

    void BeforeEncode();
    void AfterDecode();

    // The grid, which must exist: a board before its Setup has none.
    const IntGrid& Cells() const;
    IntGrid& Cells();
};

}  // namespace Blocks
