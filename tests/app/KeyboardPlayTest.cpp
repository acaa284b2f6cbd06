#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "app/AppRoot.h"
#include "app/Game.h"
#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "game/flow/BrixoStates.h"
#include "gui/windows/MenuInGameWindowBase.h"
#include "runtime/RunnerBridge.h"
#include "view/game/KeyboardPlay.h"
#include "view/game/PlayingView.h"
#include "ResumedGame.h"
#include "Stepping.h"

namespace {

constexpr float DT = 1 / 60.f;

// A resumed classic game with a known board: one cell taken at the left of
// the top row, three two-cell pieces offered. Played by keys only.
class KeyboardPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        BrixoTest::StoreClassicGame(folder.path, 0, 0, {{2, 1, 5}, {2, 1, 5}, {2, 1, 5}});
        run = std::make_unique<BrixoTest::AppRun>(folder.path, "classic");
        Step(60);
        ASSERT_TRUE(Scene());
        ASSERT_TRUE(Played().CurrentState() == Played().playing.get());
    }
    void TearDown() override { run.reset(); }
    void Step(int frames) { BrixoTest::StepFrames(run->loop, frames, DT); }
    void Key(Engine::Key key) {
        run->app.Scene().GetInput().KeyDown(key);
        Step(1);
        run->app.Scene().GetInput().KeyUp(key);
        Step(1);
    }
    App::Game* Scene() {
        auto builder = run->app.Gui().Showing<Fundamental::GUI::GameWindowBase>();
        return builder ? dynamic_cast<App::Game*>(builder->Window()) : nullptr;
    }
    Blocks::BrixoGame& Played() { return *Scene()->View().Game(); }
    Blocks::PlayingView& Playing() { return Scene()->View().GetPlayingView(); }
    Engine::Vector3 Shadow() { return Scene()->View().snapBlock->WorldPosition(); }
    // A hidden shadow is parked far above the screen.
    bool ShadowShown() { return Shadow().y < Blocks::BlockView::SNAP_HIDE_Y - 1; }
    // The shadow's first cell is on the board cell the choice names.
    bool ShadowOnChosenCell() {
        const Blocks::BlockView& board = *Scene()->View().board;
        const Blocks::CellIndex cell = Playing().ChosenCell();
        const Engine::Vector3 target = board.LocalToWorld(
            {board.PositionAt(board.Width(), cell.x), board.PositionInvertAt(board.Height(), cell.y), 0});
        const Engine::Vector3 first = Scene()->View().snapBlock->FirstItemPosition();
        return std::abs(first.x - target.x) < 0.5f && std::abs(first.y - target.y) < 0.5f;
    }
    bool MenuShowing() { return static_cast<bool>(run->app.Gui().Showing<Fundamental::GUI::MenuInGameWindowBase>()); }

    BrixoTest::TempFolder folder;
    std::unique_ptr<BrixoTest::AppRun> run;  // the second start, opening the saved classic game
};

// A key chooses a piece, the arrows move its shadow (up is up on screen,
// taken cells are jumped over), Enter drops it where the shadow is.
TEST_F(KeyboardPlayTest, ChooseMoveAndDropPlacesThePieceWhereItsShadowIs) {
    Key(Engine::Key::Num2);
    ASSERT_EQ(Playing().Chosen(), 1);
    EXPECT_TRUE(ShadowShown()) << "the shadow shows where it would land";
    Step(30);
    EXPECT_TRUE(ShadowOnChosenCell()) << "exactly on its cell, from the first frame on";
    const auto start = Playing().ChosenCell();
    const auto shown = Shadow();

    Key(Engine::Key::Up);
    EXPECT_EQ(Playing().ChosenCell(), (Blocks::CellIndex{start.x, start.y - 1}));
    EXPECT_GT(Shadow().y, shown.y) << "up on the keyboard is up on the screen";
    Key(Engine::Key::Right);
    EXPECT_EQ(Playing().ChosenCell(), (Blocks::CellIndex{start.x + 1, start.y - 1}));

    // To the top row, then left as far as it goes: the piece (one cell wide,
    // two tall) cannot cover the taken cell at (0, 0), so it stops at (1, 0).
    for (int i = 0; i < 12; ++i) Key(Engine::Key::Up);
    for (int i = 0; i < 12; ++i) Key(Engine::Key::Left);
    EXPECT_EQ(Playing().ChosenCell(), (Blocks::CellIndex{1, 0}));

    Key(Engine::Key::Space);
    Step(30);
    EXPECT_EQ(Played().board.ValueAt(1, 0), 5);
    EXPECT_EQ(Played().board.ValueAt(1, 1), 5) << "the piece is two cells tall";
    EXPECT_TRUE(Played().nextGeometrics[1].removed);
    EXPECT_EQ(Playing().Chosen(), -1);
    EXPECT_FALSE(MenuShowing());
}

TEST_F(KeyboardPlayTest, TabGoesThroughThePiecesLeftAndEscapePutsBackBeforeItIsTheBackKey) {
    Key(Engine::Key::Tab);
    EXPECT_EQ(Playing().Chosen(), 0);
    Key(Engine::Key::Tab);
    EXPECT_EQ(Playing().Chosen(), 1);
    Key(Engine::Key::Enter);
    Step(30);
    ASSERT_TRUE(Played().nextGeometrics[1].removed);

    Key(Engine::Key::Tab);
    EXPECT_EQ(Playing().Chosen(), 0);
    Key(Engine::Key::Tab);
    EXPECT_EQ(Playing().Chosen(), 2) << "the played piece is skipped";
    Key(Engine::Key::Num2);
    EXPECT_EQ(Playing().Chosen(), 2) << "a played piece cannot be chosen";

    Key(Engine::Key::Back);
    EXPECT_EQ(Playing().Chosen(), -1);
    EXPECT_FALSE(ShadowShown()) << "the shadow is gone";
    EXPECT_FALSE(MenuShowing()) << "the first Escape only put the piece back";
    Key(Engine::Key::Enter);
    EXPECT_FALSE(Played().nextGeometrics[0].removed) << "nothing chosen, nothing dropped";
    Key(Engine::Key::Back);
    Step(30);
    EXPECT_TRUE(MenuShowing()) << "with nothing chosen Escape is the back key again";
}

// The tray marks the piece the keys act on, and only that one: the mark
// follows every choice and leaves with a drop or a put-back.
TEST_F(KeyboardPlayTest, TheTrayMarksThePieceTheKeysActOn) {
    Blocks::BrixoView& view = Scene()->View();
    EXPECT_EQ(view.MarkedSlot(), -1) << "nothing chosen, nothing marked";
    const struct {
        Engine::Key key;
        int marked;
    } presses[] = {
        {Engine::Key::Num2, 1},   {Engine::Key::Tab, 2},
        {Engine::Key::Tab, 0},    {Engine::Key::Right, 0},
        {Engine::Key::Back, -1},  {Engine::Key::Num3, 2},
        {Engine::Key::Space, -1}, {Engine::Key::Tab, 0},
        {Engine::Key::Tab, 1},    {Engine::Key::Tab, 0} /* the played piece is skipped */,
    };
    int n = 0;
    for (const auto& press : presses) {
        SCOPED_TRACE(++n);
        Key(press.key);
        if (press.key == Engine::Key::Space) Step(30);
        EXPECT_EQ(view.MarkedSlot(), press.marked);
        EXPECT_EQ(view.MarkedSlot(), Playing().Chosen()) << "the mark is the choice";
    }
}

// The first play key pressed in a game shows what the keys do, in the
// best score's place, and still does its own work; the player's record
// keeps that it was shown, so neither a later key nor the next start shows
// it again.
TEST_F(KeyboardPlayTest, TheKeysAreShownOnceAtTheFirstKeyPressAndNeverAgainAfterARestart) {
    using Blocks::KeyboardPlay;
    auto stored = [] {
        const std::string text = Fundamental::Data::Storage().GetString("Blocks_UserBlocks", "");
        return nlohmann::json::parse(text).value("keysHintShown", false);
    };
    EXPECT_FALSE(stored());
    EXPECT_FALSE(Scene()->View().NoteShowing());

    Key(Engine::Key::Down);  // nothing chosen: the key does nothing, and the player is told why
    ASSERT_TRUE(Scene()->View().NoteShowing());
    EXPECT_EQ(Scene()->View().txtTutorialDesc->GetText(), KeyboardPlay::KEYS_HINT);
    EXPECT_TRUE(Scene()->View().tutorialGroup->ActiveInHierarchy());
    EXPECT_FALSE(Scene()->View().trophyGroup->ActiveSelf()) << "in the best score's place";
    EXPECT_TRUE(stored()) << "stored at once";
    Key(Engine::Key::Num1);
    EXPECT_EQ(Playing().Chosen(), 0) << "keys work while it shows";

    BrixoTest::StepSeconds(run->loop, KeyboardPlay::KEYS_HINT_SECONDS + 0.1, DT);
    EXPECT_FALSE(Scene()->View().NoteShowing());
    EXPECT_FALSE(Scene()->View().tutorialGroup->ActiveSelf());
    EXPECT_TRUE(Scene()->View().trophyGroup->ActiveSelf()) << "the best score is back";
    Key(Engine::Key::Num2);
    EXPECT_FALSE(Scene()->View().NoteShowing()) << "once";

    run.reset();
    run = std::make_unique<BrixoTest::AppRun>(folder.path, "classic");
    Step(60);
    ASSERT_TRUE(Scene());
    Key(Engine::Key::Tab);
    EXPECT_EQ(Playing().Chosen(), 0);
    EXPECT_FALSE(Scene()->View().NoteShowing()) << "remembered across a restart";
    EXPECT_TRUE(stored());
}

}  // namespace
