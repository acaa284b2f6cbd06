#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ResumedGame.h"
#include "Stepping.h"
#include "TempFolder.h"
#include "app/AppRoot.h"
#include "app/DailyCard.h"
#include "app/Game.h"
#include "app/Home.h"
#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "data/records/UserTutorial.h"
#include "gui/windows/HomeWindowBase.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenLayout.h"
#include "gui/windows/MenuInGameWindowBase.h"
#include "runtime/RunnerBridge.h"
#include "view/board/BlockDraggable.h"
#include "view/board/BlockView.h"
#include "view/board/UnitView.h"
#include "view/game/PlayingView.h"

namespace {

constexpr float DT = 1 / 60.f;
using Engine::Vector2;
using Engine::Vector3;

struct Rect {
    const char* what;
    float left, right, bottom, top;
    bool Overlaps(const Rect& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    bool Inside(Vector2 area) const {
        return left >= -area.x / 2 && right <= area.x / 2 && bottom >= -area.y / 2 && top <= area.y / 2;
    }
};

// The world rectangle of `size` units centred on a node's origin.
Rect RectOf(const char* what, const Engine::Node& node, Vector2 size) {
    const Vector3 a = node.LocalToWorld({-size.x / 2, -size.y / 2, 0});
    const Vector3 b = node.LocalToWorld({size.x / 2, size.y / 2, 0});
    return {what, std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

// What a node draws: the union of the images under it (a piece's tiles).
Rect DrawnRect(const char* what, const Engine::Node& node) {
    Rect drawn{what, 1e9f, -1e9f, 1e9f, -1e9f};
    const auto add = [&drawn, what](const auto& self, const Engine::Node& part) -> void {
        if (!part.ActiveSelf()) return;
        if (dynamic_cast<const Engine::Image*>(&part) && part.Size().x > 0 && part.Size().y > 0) {
            const Rect r = RectOf(what, part, part.Size());
            drawn = {what, std::min(drawn.left, r.left), std::max(drawn.right, r.right),
                     std::min(drawn.bottom, r.bottom), std::max(drawn.top, r.top)};
        }
        for (int i = 0; i < part.ChildCount(); ++i) self(self, part.ChildAt(i));
    };
    add(add, node);
    return drawn;
}

// The window shapes every layout must serve.
struct WindowShape {
    const char* name;
    float width, height;
    bool landscape;
};
constexpr WindowShape WINDOW_SHAPES[] = {
    {"tall", 720, 1280, false},       {"square", 1000, 1000, false},   {"16:9", 1920, 1080, true},
    {"21:9", 2560, 1080, true},       {"4:3", 1024, 768, true},        {"tiny wide", 320, 180, true},
    {"tiny square", 180, 180, false}, {"tall again", 540, 960, false}, {"1280x720", 1280, 720, true},
};

// A resumed classic game on an empty board (one corner cell taken) with
// three different pieces: one cell, a 2 by 2 square and a bar of three.
class LandscapeLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        BrixoTest::StoreClassicGame(folder.path, 9, 9, {{1, 1, 4}, {2, 2, 6}, {1, 3, 7}});
        run = std::make_unique<BrixoTest::AppRun>(folder.path, "classic");
        Window(540, 960);
        Step(60);
        ASSERT_TRUE(Scene());
        ASSERT_TRUE(Played().CurrentState() == Played().playing.get());
    }
    void TearDown() override { run.reset(); }
    void Step(int frames) { BrixoTest::StepFrames(run->loop, frames, DT); }
    Engine::Scene& Ui() { return run->app.Scene(); }
    Engine::Input& Input() { return Ui().GetInput(); }
    // What the main loop does when the window takes a new size.
    void Window(float width, float height) {
        Ui().SetScreen({width, height}, Engine::ScreenLayout::ForOutput(width, height));
        Step(1);
    }
    App::Game* Scene() {
        auto builder = run->app.Gui().Showing<Fundamental::GUI::GameWindowBase>();
        return builder ? dynamic_cast<App::Game*>(builder->Window()) : nullptr;
    }
    Blocks::BrixoView& View() { return Scene()->View(); }
    Blocks::BrixoGame& Played() { return *View().Game(); }
    Blocks::BlockView& Piece(int i) { return *View().nextBlocks[static_cast<std::size_t>(i)]; }
    // A mouse is a whole pixel: the design point under the pixel nearest `world`.
    Vector2 OnPixel(Vector2 world) {
        const Vector2 pixel = Ui().GetCamera().WorldToScreen(world);
        return Ui().GetCamera().ScreenToWorld({std::round(pixel.x), std::round(pixel.y)});
    }
    Vector2 CellCentre(int x, int y) {
        const Vector3 c = View().board->ViewAt(x, y).WorldPosition();
        return {c.x, c.y};
    }
    static Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

    // Picks piece `i` up and holds it, lifted, just above its slot; returns
    // the pointer's place.
    Vector2 Grab(int i) {
        Vector2 pointer = OnPixel(Flat(Piece(i).WorldPosition()));
        Input().PointerDown(pointer);
        Step(1);
        pointer = OnPixel(pointer + Vector2{0, 40});
        Input().PointerMove(pointer);
        Step(20);  // the lift is over
        return pointer;
    }
    // Moves the held piece so that its top-left cell is over board cell (x, y).
    Vector2 MoveOver(int x, int y) {
        // Where the pointer holds the top-left cell, wherever the piece is drawn now.
        const Vector2 offset =
            Flat(Piece(held).FirstItemPosition() - Piece(held).WorldPosition() + Piece(held).Draggable()->HeldOffset());
        const Vector2 pointer = OnPixel(CellCentre(x, y) - offset);
        Input().PointerMove(pointer);
        Step(2);
        return pointer;
    }
    void Drop(Vector2 pointer) {
        Input().PointerUp(pointer);
        Step(30);
    }
    // The shadow's top-left cell is on board cell (x, y).
    void ExpectShadowOn(int x, int y) {
        const Vector2 shadow = Flat(View().snapBlock->FirstItemPosition());
        const Vector2 cell = CellCentre(x, y);
        EXPECT_NEAR(shadow.x, cell.x, 1e-2f);
        EXPECT_NEAR(shadow.y, cell.y, 1e-2f);
    }

    BrixoTest::TempFolder folder;
    std::unique_ptr<BrixoTest::AppRun> run;
    int held = 0;
};

// For each window shape: the layout it gets, and a game screen whose board,
// pieces (room for the widest piece, five cells, in each slot), menu
// button and tutorial line neither overlap nor leave the screen; a dialog
// over it is fitted.
TEST_F(LandscapeLayoutTest, EachWindowShapeGetsALayoutThatFitsWithoutOverlaps) {
    const float pitch = Blocks::BlockView::NORMAL_SIZE + Blocks::BlockView::NORMAL_SPACING;
    const float restingPiece = 5 * (Blocks::BlockView::SMALL_SIZE + Blocks::BlockView::SMALL_SPACING);
    for (const WindowShape& window : WINDOW_SHAPES) {
        SCOPED_TRACE(window.name);
        Window(window.width, window.height);
        Step(30);
        const Engine::ScreenLayout& layout = Ui().Layout();
        ASSERT_EQ(layout.landscape, window.landscape);
        EXPECT_EQ(View().Layout().landscape, window.landscape);
        EXPECT_EQ(Scene()->GetNode().Size(), layout.design) << "the game's backdrop fills the screen";

        std::vector<Rect> rects{RectOf("board", *View().board, {10 * pitch, 10 * pitch}),
                                RectOf("menu", Scene()->MenuButton(), Scene()->MenuButton().Size()),
                                RectOf("tutorial text", *View().txtTutorialDesc, View().txtTutorialDesc->Size())};
        for (int i = 0; i < 3; ++i) {
            rects.push_back(RectOf("slot", *Piece(i).Parent(), {restingPiece, restingPiece}));
            const Vector3 piece = Piece(i).WorldPosition();
            const Vector3 slot = Piece(i).Parent()->WorldPosition();
            EXPECT_NEAR(piece.x, slot.x, 1e-3f) << "a resting piece sits in its slot";
            EXPECT_NEAR(piece.y, slot.y, 1e-3f);
        }
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_TRUE(rects[i].Inside(layout.design)) << rects[i].what << " leaves the screen";
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].Overlaps(rects[j])) << rects[i].what << " over " << rects[j].what;
        }
        const Vector3 board = View().board->WorldPosition();
        const Engine::Node* scoreText = View().Root().Find("Score");
        ASSERT_TRUE(scoreText);
        const Vector3 score = scoreText->WorldPosition();
        for (int i = 0; i < 3; ++i) {
            const Vector3 slot = Piece(i).Parent()->WorldPosition();
            if (window.landscape) EXPECT_LT(board.x, slot.x) << "the board on one side, the pieces on the other";
            else EXPECT_GT(board.y, slot.y) << "the pieces below the board";
        }
        EXPECT_FALSE(rects[0].Overlaps(Rect{"score", score.x - 60, score.x + 60, score.y - 28, score.y + 28}));
        EXPECT_TRUE((Rect{"score", score.x - 60, score.x + 60, score.y - 28, score.y + 28}.Inside(layout.design)));
    }

    // A dialog keeps its portrait design, sized to the wide screen's height
    // rather than shrunk with the whole portrait column.
    Window(1920, 1080);
    Scene()->OnClickMenu();
    Step(30);
    auto menu = run->app.Gui().Showing<Fundamental::GUI::MenuInGameWindowBase>();
    ASSERT_TRUE(menu && menu->Window());
    Engine::Node& panel = menu->Window()->GetNode();
    EXPECT_GT(panel.LayoutScale(), Ui().Layout().PortraitFit());
    EXPECT_LE(panel.LayoutScale(), 1);
    const Rect dialog = RectOf("menu dialog", panel, panel.Size());
    EXPECT_TRUE(dialog.Inside(Ui().Layout().design));
    EXPECT_GT(dialog.top - dialog.bottom, 0.9f * Ui().Layout().design.y) << "as tall as the screen allows";
}

// In every window shape, each piece held with the pointer inside the window
// reaches the board's corners, so its bottom row and right column too; and
// wherever it would land, the held piece is drawn right on its shadow.
TEST_F(LandscapeLayoutTest, TheHeldPieceReachesEveryCornerFromInsideTheWindowAndSitsOnItsShadow) {
    const int boardWidth = View().board->Width();
    const int boardHeight = View().board->Height();
    for (const WindowShape& window : WINDOW_SHAPES) {
        Window(window.width, window.height);
        Step(30);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(window.name) + ", piece " + std::to_string(i));
            held = i;
            Grab(i);
            // Held below its slot, clear of the board, where it follows the pointer freely.
            const Vector2 away = OnPixel(Flat(Piece(i).Parent()->WorldPosition()) - Vector2{0, 100});
            Input().PointerMove(away);
            Step(2);
            ASSERT_FALSE(View().board->CanInsert(Piece(i))) << "held clear of the board";
            Vector2 pointer = away;
            const Vector2 offset = Flat(Piece(i).FirstItemPosition()) - pointer;
            const int right = boardWidth - Piece(i).Width();
            const int bottom = boardHeight - Piece(i).Height();
            // The corner cell (9, 9) is taken: beside it instead.
            const Blocks::CellIndex corners[] = {
                {0, 0}, {0, bottom}, {right - 1, bottom}, {right, bottom - 1}, {right, 0}};
            for (const Blocks::CellIndex& corner : corners) {
                SCOPED_TRACE("to " + std::to_string(corner.x) + "," + std::to_string(corner.y));
                pointer = OnPixel(CellCentre(corner.x, corner.y) - offset);
                Input().PointerMove(pointer);
                Step(2);
                const Vector2 pixel = Ui().GetCamera().WorldToScreen(pointer);
                EXPECT_TRUE(pixel.x >= 0 && pixel.x < window.width && pixel.y >= 0 && pixel.y < window.height)
                    << "the pointer at " << pixel.x << "," << pixel.y << " is outside the window";
                ExpectShadowOn(corner.x, corner.y);
                const auto& cells = Piece(i).Views();
                const auto& shadow = View().snapBlock->Views();
                ASSERT_EQ(cells.size(), shadow.size());
                for (std::size_t k = 0; k < cells.size(); ++k) {
                    EXPECT_NEAR(cells[k]->WorldPosition().x, shadow[k]->WorldPosition().x, 1e-2f) << "cell " << k;
                    EXPECT_NEAR(cells[k]->WorldPosition().y, shadow[k]->WorldPosition().y, 1e-2f) << "cell " << k;
                }
            }
            // Let go below the slot: the piece goes home and nothing is placed.
            Input().PointerMove(away);
            Step(1);
            Drop(away);
            ASSERT_FALSE(Played().nextGeometrics[static_cast<std::size_t>(i)].removed);
        }
    }
}

// After the window turns wide, a piece dropped with its top-left cell over
// a board cell lands on exactly that cell, in both layouts and back.
TEST_F(LandscapeLayoutTest, ADropAfterAResizeLandsOnTheCellUnderThePiece) {
    const struct {
        float width, height;
        int piece, x, y, value;
    } drops[] = {{1920, 1080, 1, 3, 4, 6}, {2560, 1080, 0, 0, 0, 4}, {540, 960, 2, 6, 8, 7}};
    for (const auto& drop : drops) {
        SCOPED_TRACE(std::to_string(drop.width) + "x" + std::to_string(drop.height));
        Window(drop.width, drop.height);
        Step(10);
        held = drop.piece;
        Grab(drop.piece);
        const Vector2 pointer = MoveOver(drop.x, drop.y);
        ExpectShadowOn(drop.x, drop.y);
        Drop(pointer);
        EXPECT_EQ(Played().board.ValueAt(drop.x, drop.y), drop.value);
        // The last of the three is dealt anew at once.
        if (&drop != &drops[2]) {
            EXPECT_TRUE(Played().nextGeometrics[static_cast<std::size_t>(drop.piece)].removed);
        }
    }
    // The square took (3..4, 4..5), the cell (0, 0), the bar (6..8, 8).
    EXPECT_EQ(Played().board.ValueAt(4, 5), 6);
    EXPECT_EQ(Played().board.ValueAt(8, 8), 7);
    EXPECT_EQ(Played().board.ValueAt(5, 4), 0);
}

// The window turns wide while a piece is held over the board: the piece
// stays under the pointer, the shadow moves to the board's new place, and
// the drop lands where the piece is then.
TEST_F(LandscapeLayoutTest, TheLayoutSwitchesMidDragWithThePieceStillUnderThePointer) {
    held = 1;
    Grab(1);
    Vector2 pointer = MoveOver(2, 2);
    ExpectShadowOn(2, 2);
    const Vector2 pixel = Ui().GetCamera().WorldToScreen(pointer);

    Window(1920, 1080);
    ASSERT_TRUE(Ui().Layout().landscape);
    const Vector2 under = Ui().GetCamera().ScreenToWorld(pixel);  // the pointer did not move
    // Wherever that is over the new board, the held piece sits on the shadow
    // of the cell under it; off the board it is where the pointer holds it
    // and the shadow is hidden.
    if (View().board->CanInsert(Piece(1))) {
        const Blocks::CellIndex cell = View().GetPlayingView().PredictSnapPosition(Piece(1));
        ExpectShadowOn(cell.x, cell.y);
        const Vector2 drawn = Flat(Piece(1).FirstItemPosition() - View().snapBlock->FirstItemPosition());
        EXPECT_NEAR(drawn.x, 0, 1e-2f);
        EXPECT_NEAR(drawn.y, 0, 1e-2f);
    } else {
        const Vector2 now = Flat(Piece(1).WorldPosition()) - under;
        EXPECT_NEAR(now.x, 0, 1e-2f) << "the held piece is still where the pointer holds it";
        EXPECT_NEAR(now.y, Piece(1).Draggable()->HeldOffset().y, 1e-2f);
        EXPECT_GT(View().snapBlock->WorldPosition().y, Blocks::BlockView::SNAP_HIDE_Y - 1);
    }

    pointer = MoveOver(6, 1);
    ExpectShadowOn(6, 1);
    Drop(pointer);
    EXPECT_EQ(Played().board.ValueAt(6, 1), 6);
    EXPECT_EQ(Played().board.ValueAt(7, 2), 6);
    EXPECT_EQ(Played().board.ValueAt(2, 2), 0) << "nothing landed where the piece was before the switch";

    // Back to portrait mid-drag, with the keyboard's shadow out: it follows the board.
    Window(540, 960);
    Input().KeyDown(Engine::Key::Num1);
    Step(1);
    Input().KeyUp(Engine::Key::Num1);
    Step(1);
    const Blocks::CellIndex chosen = View().GetPlayingView().ChosenCell();
    ASSERT_EQ(View().GetPlayingView().Chosen(), 0);
    Window(1920, 1080);
    ExpectShadowOn(chosen.x, chosen.y);
}

// A returning player's home in a wide window: two columns at full size,
// every button on the screen and clear of the others; the classic button
// where the wide layout put it opens the game. Back in a tall window the
// column is as it was built.
TEST(LandscapeHomeTest, AWideHomeHasTwoColumnsThatFitAndItsButtonsWork) {
    BrixoTest::TempFolder folder;
    {
        Engine::FrameLoop loop;
        Libraries::RunnerBridge bridge{loop};
        App::AppRoot first(loop, {BRIXO_ASSETS_DIR, folder.path, std::nullopt, "border", 0});
        BrixoTest::StepFrames(loop, 30, DT);
        Blocks::UserTutorial::Finish("classic");
        auto builder = first.Gui().Showing<Fundamental::GUI::GameWindowBase>();
        ASSERT_TRUE(builder);
        dynamic_cast<App::Game&>(*builder->Window()).PerformGotoHome();  // no saved game left
        Fundamental::Data::SetStorage(nullptr);
    }
    Engine::FrameLoop loop;
    Libraries::RunnerBridge bridge{loop};
    App::AppRoot app(loop, {BRIXO_ASSETS_DIR, folder.path, std::nullopt, std::nullopt, 0});
    Engine::Scene& ui = app.Scene();
    auto setWindow = [&](float width, float height) {
        ui.SetScreen({width, height}, Engine::ScreenLayout::ForOutput(width, height));
        BrixoTest::StepFrames(loop, 30, DT);
    };
    setWindow(540, 960);
    auto homeBuilder = app.Gui().Showing<Fundamental::GUI::HomeWindowBase>();
    ASSERT_TRUE(homeBuilder && homeBuilder->Window());
    auto& home = dynamic_cast<App::Home&>(*homeBuilder->Window());
    const Vector3 portraitName = home.GetNodes().changeName->LocalPosition();

    setWindow(1920, 1080);
    const Engine::ScreenLayout& layout = ui.Layout();
    ASSERT_TRUE(layout.landscape);
    EXPECT_FLOAT_EQ(home.GetNode().LayoutScale(), 1) << "full size, not a shrunk portrait column";
    const App::Home::Nodes& nodes = home.GetNodes();
    std::vector<Rect> rects;
    for (Engine::Button* button : {nodes.changeName, nodes.leaderBoard, nodes.rateMe, nodes.settings})
        rects.push_back(RectOf("button", *button, button->Size()));
    ASSERT_TRUE(nodes.daily);
    rects.push_back(RectOf("the daily card", nodes.daily->GetNode(), {App::DailyCard::WIDTH, App::DailyCard::HEIGHT}));
    ASSERT_FALSE(nodes.modes.empty());
    for (const App::Home::ModeRow& row : nodes.modes) {
        rects.push_back(RectOf("play", *row.play, row.play->Size()));
        rects.push_back(RectOf("help", *row.help, row.help->Size()));
        EXPECT_GT(row.play->WorldPosition().x, nodes.changeName->WorldPosition().x) << "the modes on the right";
    }
    for (const char* part : {"Logo", "Tagline", "Decoration0", "Decoration1", "Decoration2", "Decoration3"}) {
        const Engine::Node* node = home.GetNode().Find(part);
        ASSERT_TRUE(node) << part;
        const Vector3 at = node->WorldPosition();
        EXPECT_TRUE((Rect{part, at.x - 1, at.x + 1, at.y - 1, at.y + 1}.Inside(layout.design))) << part;
        if (std::string(part).starts_with("Decoration")) rects.push_back(DrawnRect(part, *node));
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(rects[i].Inside(layout.design)) << rects[i].what << " leaves the screen";
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].Overlaps(rects[j])) << rects[i].what << " over " << rects[j].what;
    }

    // Back to tall: the column as built, every tile of the corner pieces
    // on the screen and clear of the buttons.
    setWindow(540, 960);
    EXPECT_EQ(nodes.changeName->LocalPosition(), portraitName);
    EXPECT_FLOAT_EQ(home.GetNode().LayoutScale(), 1);
    std::vector<Rect> tall;
    for (Engine::Button* button :
         {nodes.changeName, nodes.leaderBoard, nodes.rateMe, nodes.settings, nodes.goUpdateApp})
        tall.push_back(RectOf("button", *button, button->Size()));
    for (const App::Home::ModeRow& row : nodes.modes) {
        tall.push_back(RectOf("play", *row.play, row.play->Size()));
        tall.push_back(RectOf("help", *row.help, row.help->Size()));
    }
    for (const char* part : {"Decoration0", "Decoration1", "Decoration2", "Decoration3"}) {
        const Rect piece = DrawnRect(part, *home.GetNode().Find(part));
        EXPECT_TRUE(piece.Inside(ui.Layout().design)) << part << " is cut by the edge";
        for (const Rect& other : tall) EXPECT_FALSE(piece.Overlaps(other)) << part << " over a " << other.what;
    }

    setWindow(2560, 1080);
    const Vector3 at = nodes.modes.front().play->WorldPosition();
    ASSERT_EQ(nodes.modes.front().modeId, "classic");
    ui.GetInput().PointerDown({at.x, at.y});
    BrixoTest::StepFrames(loop, 1, DT);
    ui.GetInput().PointerUp({at.x, at.y});
    BrixoTest::StepFrames(loop, 60, DT);
    auto game = app.Gui().Showing<Fundamental::GUI::GameWindowBase>();
    ASSERT_TRUE(game && game->Window());
    EXPECT_EQ(dynamic_cast<App::Game&>(*game->Window()).ModeID(), "classic");
    Fundamental::Data::SetStorage(nullptr);
}

}  // namespace
