#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

// A vertical recycling list: a clipping viewport (the node's size) over
// `RowCount` rows of `RowHeight`, row 0 at the top. Only the rows that
// overlap the viewport exist as active nodes under "Content"; a row that
// scrolls out is deactivated and reused for the next one that scrolls in,
// and the reload callback binds it to its new index. Scrolls by dragging
// and by the wheel; the offset stays within the content.
class ScrollList : public Image, public IDragHandler, public IScrollHandler {
public:
    static constexpr float WHEEL_STEP = 60;  // design units per wheel notch

    using RowFactory = std::function<std::unique_ptr<Node>()>;
    using Reload = std::function<void(Node& row, int index)>;

    explicit ScrollList(std::string name = "ScrollList");

    void SetRowFactory(RowFactory factory) { _factory = std::move(factory); }
    // So a screen can add to how its rows are made (dress them, say).
    const RowFactory& GetRowFactory() const { return _factory; }
    void SetOnReload(Reload reload) { _reload = std::move(reload); }
    int RowCount() const { return _rowCount; }
    void SetRowCount(int count);  // rebinds every visible row
    float RowHeight() const { return _rowHeight; }
    void SetRowHeight(float height);
    void ReloadData();  // rebinds every visible row

    // Distance scrolled from the top, 0..MaxScrollOffset.
    float ScrollOffset() const { return _offset; }
    void SetScrollOffset(float offset);
    float MaxScrollOffset() const;

    Node& Content() const { return *_content; }
    // The row bound to `index`, or null while that row is not visible.
    Node* RowAt(int index) const;
    // Row nodes made so far, visible or spare.
    int CreatedRows() const { return _created; }

    void OnDrag(const PointerEvent& event) override { SetScrollOffset(_offset + event.delta.y); }
    void OnScroll(const PointerEvent& event) override { SetScrollOffset(_offset - event.scrollDelta.y * WHEEL_STEP); }
    bool ClipsChildren() const override { return true; }

protected:
    void OnSizeChanged() override { UpdateRows(false); }

private:
    void UpdateRows(bool rebindAll);

    Node* _content;  // a child: lives as long as the list
    RowFactory _factory;
    Reload _reload;
    int _rowCount = 0;
    float _rowHeight = 100;
    float _offset = 0;
    int _created = 0;
    std::map<int, NodeRef<Node>> _rows;  // visible rows by index
    std::vector<NodeRef<Node>> _spare;
};

}  // namespace Engine
