/*
 * Drives a draggable piece with pointer events and a hand-stepped frame loop, then checks where
 * the piece ends up and what its listener is told. The tests start from a two by two piece at rest
 * in its slot, press on it, and step frames so that the lift or the way home can play out. Pointer
 * positions are compared with the piece's world position, while its local position is measured
 * from the slot, so zero there means home. The recorder, once set as listener, turns callbacks
 * into a list of names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Scene.h"
#include "game/GameViewFixture.h"
#include "view/board/BlockDraggable.h"
#include "view/board/IBlockDraggableListener.h"
#include "Stepping.h"

namespace BrixoTest {
namespace {

using Blocks::BlockView;

class DragRecorder : public Blocks::IBlockDraggableListener {
public:
    std::vector<std::string> calls;
    void BeginDrag(BlockView&) override { calls.push_back("BeginDrag"); }
    void Dragging(BlockView&) override { calls.push_back("Dragging"); }
    // With a listener set, sending the piece home is done here, by the listener, through Return().
    void Dropped(BlockView& block) override {
        calls.push_back("Dropped");
        block.Return();
    }
};

// One piece resting in a slot at (0, -400).
class BlockDraggableTest : public ::testing::Test {
protected:
    BlockDraggableTest() {
        auto& slot = scene.Root().AddChild<Engine::Node>("Slot");
        slot.SetLocalPosition({0, -400, 0});
        piece = &slot.AddChild<BlockView>(loop, themes, true, "Piece");
        piece->Setup(GridOf({"11", "11"}));
        handler = &piece->AddComponent<Blocks::BlockDraggable>(loop, *piece, Engine::Vector2{200, 200});
    }
    void Frames(int n) { BrixoTest::StepFrames(loop, n, FRAME); }
    Engine::Input& input() { return scene.GetInput(); }
    // Distance from home: the piece is a child of the slot, so its local position is zero at rest.
    float Distance() const {
        const Engine::Vector3 p = piece->LocalPosition();
        return std::hypot(p.x, p.y);
    }

    // The loop must stay declared before the scene and the themes: members are built in
    // declaration order, and both take it in their constructors.
    Engine::FrameLoop loop;
    Engine::Scene scene{loop};
    Blocks::ThemeSystem themes{loop, Blocks::ThemeAsset::Defaults(), nullptr};
    BlockView* piece = nullptr;
    Blocks::BlockDraggable* handler = nullptr;
    DragRecorder recorder;
};

// One rule for the held piece, wherever it was pressed: centred over the
// pointer, its lowest cells `_offet` above it.
TEST_F(BlockDraggableTest, APressLiftsThePieceOverThePointerAndADragKeepsItThere) {
    // Two cells and the gap between them make the piece's height; half of that lies between its
    // centre and its lower edge.
    const float halfHeight = (2 * BlockView::DRAGGING_SIZE + BlockView::DRAGGING_SPACING) / 2;
    EXPECT_FLOAT_EQ(handler->HeldOffset().y, handler->_offet + halfHeight);
    // Pressed off centre, at the slot's lower right.
    input().PointerDown({60, -460});
    // Enough frames for the lift to finish, since the checks below expect its end values.
    Frames(13);
    EXPECT_FLOAT_EQ(piece->WorldPosition().x, 60);
    EXPECT_FLOAT_EQ(piece->WorldPosition().y, -460 + handler->_offet + halfHeight);
    EXPECT_FLOAT_EQ(piece->GridContainer().CellSize().x, BlockView::DRAGGING_SIZE);
    EXPECT_FLOAT_EQ(piece->GridContainer().Spacing().x, BlockView::DRAGGING_SPACING);
    // The lowest cell's lower edge is `_offet` above the pointer.
    float lowest = 1e9f;
    for (const Blocks::UnitView* cell : piece->Views()) lowest = std::min(lowest, cell->WorldPosition().y);
    EXPECT_NEAR(lowest - BlockView::DRAGGING_SIZE / 2, -460 + handler->_offet, 1e-3f);

    // Set only after the lift, so no step of the rise gets into the exact list compared below.
    handler->SetListener(&recorder);
    input().PointerMove({60, -440});
    input().PointerMove({-150, -300});
    Frames(1);
    EXPECT_FLOAT_EQ(piece->WorldPosition().x, -150);
    EXPECT_FLOAT_EQ(piece->WorldPosition().y, -300 + handler->HeldOffset().y);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"BeginDrag", "Dragging", "Dragging"}));
}

// A drag begun while the piece still rises: the listener hears of each step
// of the rise, so what it shows keeps up with the piece.
TEST_F(BlockDraggableTest, ADragBegunDuringTheLiftReportsEachStepOfIt) {
    handler->SetListener(&recorder);
    input().PointerDown({0, -400});
    input().PointerMove({0, -380});
    Frames(1);
    // Drops the BeginDrag of the first move, so that whatever follows must be Dragging alone.
    recorder.calls.clear();
    Frames(12);
    EXPECT_GE(recorder.calls.size(), 10u);
    EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "Dragging"),
              static_cast<long>(recorder.calls.size()));
    EXPECT_FLOAT_EQ(piece->WorldPosition().y, -380 + handler->HeldOffset().y);
    // Lets any rest of the lift run out before the count is taken; from then on it must stand
    // still.
    Frames(5);
    const std::size_t after = recorder.calls.size();
    Frames(5);
    EXPECT_EQ(recorder.calls.size(), after) << "a still piece reports nothing";
}

TEST_F(BlockDraggableTest, WithoutAListenerAReleasedPieceReturnsAtTheReturnSpeed) {
    input().PointerDown({0, -400});
    Frames(13);
    input().PointerMove({0, -380});
    input().PointerMove({0, -700});  // the pointer well below the slot, the piece held above it
    Frames(1);
    const float d = Distance();
    input().PointerUp({0, -700});
    Frames(1);
    // Frames the way home should take at constant overall speed: 300 units at 1200 a second would
    // be 15. With the release frame the piece is then checked after 13 frames, still on its way,
    // and after 17, at home.
    const int frames = static_cast<int>(std::ceil(d / handler->_returnSpeed * 60));
    Frames(frames - 3);
    EXPECT_GT(Distance(), 0.f);
    Frames(4);
    EXPECT_EQ(piece->LocalPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(piece->GridContainer().CellSize().x, BlockView::SMALL_SIZE);
}

TEST_F(BlockDraggableTest, FromAnywhereOnTheScreenTheWayBackTakesAQuarterSecondAtMostAndKeepsItsEase) {
    const struct {
        const char* name;
        Engine::Vector2 to;
    } cases[] = {{"the top left corner", {-360, 640}},
                 {"the top right corner", {360, 640}},
                 {"above the board", {0, 300}},
                 {"beside the slot", {300, -420}}};
    // All cases share one piece, so each must bring it fully home before the next press at the
    // slot.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        input().PointerDown({0, -400});
        Frames(13);
        input().PointerMove({0, -380});
        input().PointerMove(c.to);
        Frames(1);
        std::vector<float> distances{Distance()};
        input().PointerUp(c.to);
        // Stops at exactly zero; the cap of 30 frames turns a piece that never arrives into a
        // failed assertion.
        for (int frame = 0; frame < 30 && distances.back() > 0; ++frame) {
            Frames(1);
            distances.push_back(Distance());
        }
        ASSERT_EQ(distances.back(), 0.f);
        // The release frame and at most a quarter of a second at 60 a second.
        EXPECT_LE(distances.size(), 1u + 1u + 15u) << distances.size() - 1 << " frames";
        // Four entries are the least for which the two steps compared below are different ones.
        ASSERT_GE(distances.size(), 4u);
        // Easing in: the first step home is shorter than the last.
        const float first = distances[1] - distances[2];
        const float last = distances[distances.size() - 2] - distances.back();
        EXPECT_LT(first, last);
    }
}

// No frame runs between press and release, and no BeginDrag comes before the drop.
TEST_F(BlockDraggableTest, APressWithoutMovementStillReachesTheListenerAsADrop) {
    handler->SetListener(&recorder);
    input().PointerDown({0, -400});
    input().PointerUp({0, -400});
    Frames(1);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"Dropped"});
}

TEST_F(BlockDraggableTest, ADisabledPieceHearsNothing) {
    handler->SetListener(&recorder);
    handler->SetEnable(false);
    input().PointerDown({0, -400});
    Frames(13);
    input().PointerMove({0, -300});
    input().PointerUp({0, -300});
    Frames(1);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(piece->LocalPosition(), (Engine::Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace BrixoTest
