#pragma once
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Blocks {

// Out of line and cold, so the bounds check that calls it stays two compares
// inlined into every cell read of the rules' hot loops.
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void ThrowGridIndex(int x, int y, int width, int height);

// A row-major rectangle of cells indexed [row y, column x]. Every access is
// bounds-checked. A frozen grid refuses writes: the catalogue's pieces are
// shared by every offer slot, so one stray write would corrupt them all.
template <typename T>
class Array2D {
public:
    Array2D() = default;
    Array2D(int height, int width, T fill = T{}) : _height(height), _width(width) {
        if (height < 0 || width < 0) throw std::invalid_argument("negative grid size");
        _cells.assign(static_cast<std::size_t>(height) * static_cast<std::size_t>(width), fill);
    }
    // A copy is a fresh, writable grid. There are no moves: moving out of a
    // shared piece would empty it.
    Array2D(const Array2D& other) : _height(other._height), _width(other._width), _cells(other._cells) {}
    Array2D& operator=(const Array2D& other) {
        if (_frozen) throw std::logic_error("write into a read-only grid");
        _height = other._height;
        _width = other._width;
        _cells = other._cells;
        return *this;
    }

    int Width() const { return _width; }
    int Height() const { return _height; }

    const T& At(int y, int x) const { return _cells[Index(y, x)]; }
    void Set(int y, int x, T value) {
        if (_frozen) throw std::logic_error("write into a read-only grid");
        _cells[Index(y, x)] = value;
    }

    // Row-major cells, for scans that must be fast.
    const T* Data() const { return _cells.data(); }

    // A frozen grid may carry a small id (the catalogue's index) so lookups
    // keyed by piece need no search; -1 when it has none.
    void Freeze(int id = -1) {
        _frozen = true;
        _frozenId = id;
    }
    bool Frozen() const { return _frozen; }
    int FrozenId() const { return _frozen ? _frozenId : -1; }

    bool operator==(const Array2D& other) const {
        return _height == other._height && _width == other._width && _cells == other._cells;
    }

private:
    std::size_t Index(int y, int x) const {
        if (y < 0 || y >= _height || x < 0 || x >= _width) [[unlikely]]
            ThrowGridIndex(x, y, _width, _height);
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
    }

    int _height = 0;
    int _width = 0;
    std::vector<T> _cells;
    bool _frozen = false;
    int _frozenId = -1;
};

using IntGrid = Array2D<int32_t>;
// Boards are shared between the game and whoever draws them; pieces between
// the catalogue and the offer slots.
using Grid = std::shared_ptr<IntGrid>;

}  // namespace Blocks
