/*
 * Shows a long list through a small pool of row nodes. Changes of count, height, offset or size
 * end in UpdateRows, which shifts the content node, retires rows that left the viewport, then
 * fills the visible indices from spares or the factory. Scrolling binds only rows that newly
 * appear, while count and height changes rebind every visible one.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ScrollList::ScrollList(std::string name) : Image(std::move(name)), _content(&AddChild<Node>("Content")) {
    SetColor({0, 0, 0, 0});  // invisible, but it still takes drags between rows
}

void ScrollList::SetRowCount(int count) {
    _rowCount = std::max(0, count);
    // Fewer rows lower the limit: in a 400-unit view, going from 10 to 6 rows of 100 pulls an
    // offset of 500 back to 200.
    _offset = std::clamp(_offset, 0.f, MaxScrollOffset());
    UpdateRows(true);
}

void ScrollList::SetRowHeight(float height) {
    _rowHeight = std::max(1.f, height);
    _offset = std::clamp(_offset, 0.f, MaxScrollOffset());
    UpdateRows(true);
}

void ScrollList::ReloadData() { UpdateRows(true); }

void ScrollList::SetScrollOffset(float offset) {
    offset = std::clamp(offset, 0.f, MaxScrollOffset());
    if (offset == _offset) return;
    _offset = offset;
    UpdateRows(false);
}

float ScrollList::MaxScrollOffset() const { return std::max(0.f, _rowCount * _rowHeight - Size().y); }

Node* ScrollList::RowAt(int index) const {
    auto it = _rows.find(index);
    return it == _rows.end() ? nullptr : it->second.Get();
}

void ScrollList::UpdateRows(bool rebindAll) {
    const float viewHeight = Size().y;
    _content->SetLocalPosition({0, _offset, 0});
    // This empty range makes the first loop below retire every row and the second do nothing.
    int first = 0, last = -1;
    if (_rowCount > 0 && viewHeight > 0) {
        // A row that only touches an edge of the viewport is not visible.
        first = static_cast<int>(std::floor(_offset / _rowHeight));
        // With rows of 100, a view of 300 and offset 150, first is 1 and last is ceil(4.5) - 1 =
        // 4.
        last = static_cast<int>(std::ceil((_offset + viewHeight) / _rowHeight)) - 1;
        first = std::clamp(first, 0, _rowCount - 1);
        last = std::clamp(last, 0, _rowCount - 1);
    }
    for (auto it = _rows.begin(); it != _rows.end();) {
        Node* row = it->second.Get();
        if (row && it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        if (row) {
            row->SetActive(false);
            _spare.push_back(it->second);
        }
        it = _rows.erase(it);
    }
    for (int index = first; index <= last; ++index) {
        Node* row = RowAt(index);
        const bool fresh = row == nullptr;
        // Spares whose reference yields null are discarded until a usable one turns up.
        while (!row && !_spare.empty()) {
            row = _spare.back().Get();
            _spare.pop_back();
        }
        if (!row) {
            row = &_content->AddChild(_factory ? _factory() : std::make_unique<Node>("Row"));
            ++_created;
        }
        row->SetActive(true);
        row->SetSize({Size().x, _rowHeight});
        // Positions are centre-based with y upwards: in a view of 300, row 0 of height 100 sits at
        // 100, its top edge at 150.
        row->SetLocalPosition({0, viewHeight / 2 - _rowHeight * (static_cast<float>(index) + 0.5f), 0});
        _rows[index] = row->Ref();
        if ((fresh || rebindAll) && _reload) _reload(*row, index);
    }
}

}  // namespace Engine
