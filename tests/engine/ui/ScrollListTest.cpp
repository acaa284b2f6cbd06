#include "engine/ui/ScrollList.h"

#include <gtest/gtest.h>

#include <map>

#include "UiTestScene.h"
#include "engine/ui/Button.h"

namespace Engine {
namespace {

// A 300-unit viewport over 20 rows of 100: three rows show at a time.
class ScrollListTest : public ::testing::Test {
protected:
    ScrollListTest() : list(ui.Root().AddChild<ScrollList>("list")) {
        list.SetLocalPosition({0, 100, 0});
        list.SetSize({400, 300});
        list.SetRowHeight(100);
        list.SetRowFactory([] { return std::make_unique<Button>("row"); });
        list.SetOnReload([this](Node& row, int index) {
            row.SetName("row " + std::to_string(index));
            reloads.push_back(index);
        });
        list.SetRowCount(20);
    }

    // Index -> row node of every active row, checked against what it shows.
    std::map<int, Node*> ActiveRows() {
        std::map<int, Node*> rows;
        for (int i = 0; i < list.Content().ChildCount(); ++i) {
            Node& row = list.Content().ChildAt(i);
            if (!row.ActiveSelf()) continue;
            const int index = std::stoi(row.Name().substr(4));
            EXPECT_EQ(list.RowAt(index), &row);
            rows[index] = &row;
        }
        return rows;
    }
    std::vector<int> Indices() {
        std::vector<int> out;
        for (const auto& [index, row] : ActiveRows()) out.push_back(index);
        return out;
    }

    UiTestScene ui;
    ScrollList& list;
    std::vector<int> reloads;
};

TEST_F(ScrollListTest, OnlyVisibleRowsExistAndRowsAreReused) {
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(reloads, (std::vector<int>{0, 1, 2}));
    Node* firstRow = list.RowAt(0);

    reloads.clear();
    list.SetScrollOffset(150);  // rows 1..4 overlap the viewport
    EXPECT_EQ(Indices(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(reloads, (std::vector<int>{3, 4}));
    EXPECT_EQ(list.RowAt(3), firstRow) << "row 0 left and came back as row 3";

    list.SetScrollOffset(1e6f);  // clamped to the end
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 1700);
    EXPECT_EQ(Indices(), (std::vector<int>{17, 18, 19}));
    EXPECT_LE(list.CreatedRows(), 4);
    // The bottom row sits at the bottom of the viewport.
    EXPECT_FLOAT_EQ(list.RowAt(19)->WorldPosition().y, 100 - 150 + 50);
}

TEST_F(ScrollListTest, DragAndWheelScroll) {
    auto& input = ui.GetInput();
    input.PointerDown({0, 100});  // on a row button: the list takes the drag
    input.PointerMove({0, 150});
    input.PointerMove({0, 350});
    input.PointerUp({0, 350});
    ui.Step();
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 250);
    EXPECT_EQ(Indices(), (std::vector<int>{2, 3, 4, 5}));

    input.Wheel({0, 100}, {0, 1});  // one notch up
    ui.Step();
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 250 - ScrollList::WHEEL_STEP);
    input.Wheel({0, 500}, {0, -1});  // outside the list
    ui.Step();
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 250 - ScrollList::WHEEL_STEP);
}

TEST_F(ScrollListTest, RowCountChangeRebindsAndShrinks) {
    list.SetScrollOffset(1700);
    reloads.clear();
    list.SetRowCount(2);
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 0);
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1}));
    EXPECT_EQ(reloads, (std::vector<int>{0, 1}));
    list.SetRowCount(0);
    EXPECT_TRUE(Indices().empty());
}

TEST_F(ScrollListTest, RowsOutsideTheViewportAreNotHit) {
    list.SetScrollOffset(50);  // row 0 is half above the viewport's top edge (250)
    EXPECT_EQ(ui.GetInput().Raycast({0, 240}), list.RowAt(0));
    EXPECT_EQ(ui.GetInput().Raycast({0, 270}), nullptr);
}

}  // namespace
}  // namespace Engine
