#include "view/game/SinglePlayer.h"

#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <limits>

#include "data/records/UserBlocks.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameViewFixture.h"
#include "game/flow/BrixoCommands.h"
#include "game/flow/BrixoStates.h"

namespace BrixoTest {
namespace {

using Blocks::BrixoGame;

const std::vector<std::string> EMPTY = {"..........", "..........", "..........", "..........", "..........",
                                        "..........", "..........", "..........", "..........", ".........."};

class SinglePlayerTest : public GameViewFixture {
protected:
    SinglePlayerTest() { view->AddListener(player); }

    std::shared_ptr<Blocks::UserBlocks> User() { return Fundamental::Data::Get<Blocks::UserBlocks>(); }
    // What a new start would read, not the record in memory.
    std::shared_ptr<Blocks::UserBlocks> Stored() {
        // Loading replaces the record in memory, so a change that was never written is gone after
        // this call. With nothing stored, the record is read from an empty object.
        Fundamental::Data::Load("Blocks_UserBlocks", storage->GetString("Blocks_UserBlocks", "{}"));
        return User();
    }
    std::vector<Blocks::NextGeometric> Pieces() {
        // None fits the holes a cheat leaves.
        return {Piece(GridOf({"55"})), Piece(GridOf({"3", "3"})), Piece(GridOf({"44", "44"}))};
    }
    // False as well when no game is saved, so asking for 0 in an empty cell also proves that a
    // saved game exists.
    bool StoredHas(int x, int y, int value) {
        const auto user = Stored();
        return user && user->backupGame && user->backupGame->board.ValueAt(x, y) == value;
    }

    // Declared before the player, which takes their addresses; members are built in this order.
    Engine::Node& timer = scene.Root().AddChild<Engine::Node>("Timer");
    Engine::Text& text = timer.AddChild<Engine::Text>("Text", "");
    Engine::Slider& slider = timer.AddChild<Engine::Slider>("Slider");
    Blocks::SinglePlayer player{loop.Routines(), &timer, &text, &slider};
};

TEST_F(SinglePlayerTest, EveryTurnOfAnUntimedGameIsSavedAtOnce) {
    Resume(Mode("classic"), GridOf(EMPTY), Pieces());
    ASSERT_EQ(Game().CurrentState(), Game().playing.get());
    ASSERT_TRUE(StoredHas(0, 0, 0)) << "the resumed position is the saved game";

    // Piece 0 is two cells of colour 5 side by side, so a drop at (3, 4) fills (3, 4) and (4, 4).
    Blocks::InsertCommand command(0, 3, 4);
    Game().Execute(command);
    Frames(30);
    ASSERT_EQ(Game().CurrentState(), Game().playing.get());
    EXPECT_TRUE(StoredHas(3, 4, 5));
    EXPECT_TRUE(StoredHas(4, 4, 5));
    const auto user = User();
    ASSERT_TRUE(user->backupGame);
    EXPECT_EQ(user->backupGame->modeId, "classic");
    ASSERT_EQ(user->backupGame->nextGeometrics.size(), 3u);
    EXPECT_TRUE(user->backupGame->nextGeometrics[0].removed) << "the played piece is not offered again";
}

// A lost game can never be resumed, even when the player then revives; a
// revived game is saved again at its next turn.
TEST_F(SinglePlayerTest, LosingRemovesTheSavedGameUntilARevivedGameMovesOn) {
    const struct {
        const char* name;
        bool revive;
        bool savedAfter;
    } cases[] = {{"revived", true, true}, {"declined", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Resume(Mode("classic"), GridOf(EMPTY), Pieces());
        ASSERT_TRUE(Stored()->backupGame);
        Blocks::CheatEndGameCommand cheat;
        Game().Execute(cheat);
        Frames(30);
        ASSERT_EQ(Game().CurrentState(), static_cast<Fundamental::Game::IState*>(Game().revive.get()));
        EXPECT_FALSE(Stored()->backupGame);

        // As if stored again meanwhile: the End state must remove it too.
        if (!c.revive) User()->BackupGame(*view->Argument.backup);
        Blocks::ReviveCommand answer(c.revive);
        Game().Execute(answer);
        Frames(30);
        EXPECT_EQ(Game().CurrentState(), c.revive ? Game().playing.get() : Game().end.get());
        // Storage held no game before the answer, so after a revive the return to Playing must
        // have stored one.
        EXPECT_EQ(Stored()->backupGame.has_value(), c.savedAfter);
    }
}

TEST_F(SinglePlayerTest, ATimedGameKeepsAnEarlierSavedGameAndShowsItsClock) {
    Resume(Mode("classic"), GridOf(EMPTY), Pieces());
    ASSERT_TRUE(StoredHas(0, 0, 0));
    EXPECT_FALSE(timer.ActiveSelf()) << "no clock in an untimed mode";
    EXPECT_FALSE(player.TimerRunning());

    Blocks::MasterMode timed = Mode("limit");
    timed.Timer = Blocks::Timer{true, Blocks::TimerReset::None, 90};
    view->Argument.modeId = "limit";
    // Resume left the classic position in the argument; without this the timed mode could be
    // started from it.
    view->Argument.backup.reset();
    view->InitGame(timed);
    Frames(60);
    ASSERT_EQ(Game().CurrentState(), Game().playing.get());
    EXPECT_FALSE(view->allowBackup);
    ASSERT_TRUE(Stored()->backupGame);
    EXPECT_EQ(User()->backupGame->modeId, "classic");

    EXPECT_TRUE(timer.ActiveSelf());
    EXPECT_TRUE(player.TimerRunning());
    Frames(1);
    EXPECT_EQ(text.GetText(), Blocks::SinglePlayer::TimeText(Game().timeRemain));
    // A frame is 1/60 s, about 0.0002 of a 90 s clock, so the tolerance covers the delay.
    EXPECT_NEAR(slider.Value(), Game().timeRemain / 90, 1e-3);  // shown a frame late at most
    EXPECT_LT(Game().timeRemain, 90.f);

    // Back to an untimed game in the same scene: the clock goes away.
    view->Argument.modeId = "classic";
    view->InitGame(Mode("classic"));
    Frames(60);
    EXPECT_FALSE(timer.ActiveSelf());
    EXPECT_FALSE(player.TimerRunning());
}

// A timed game has no saved game to remove, yet losing it still writes the
// player record: what play changed in memory must not be lost.
TEST_F(SinglePlayerTest, LosingATimedGameStillStoresThePlayerRecord) {
    Blocks::MasterMode timed = Mode("limit");
    timed.Timer = Blocks::Timer{true, Blocks::TimerReset::None, 90};
    Resume(timed, GridOf(EMPTY), Pieces());
    ASSERT_FALSE(view->allowBackup);
    User()->Record("limit").finishTutorial = true;  // in memory only
    Blocks::CheatEndGameCommand cheat;
    Game().Execute(cheat);
    Frames(30);
    ASSERT_EQ(Game().CurrentState(), static_cast<Fundamental::Game::IState*>(Game().revive.get()));
    // Stored drops the copy in memory, so the flag is seen here if the loss wrote the record.
    EXPECT_TRUE(Stored()->Record("limit").finishTutorial);
}

TEST(SinglePlayerTimerTest, TextShowsSecondsUnderAMinuteMinutesFromOneAndHoursFromOne) {
    // Fractions are cut off, not rounded: 75.9 gives 75, shown as 1m 15s. Hours do not turn into
    // days, so 90061 is 25 h, 1 min and 1 s. Values beyond an int stop at 2147483647, which is
    // 596523 h, 14 min and 7 s; NaN and negative values give 0s. Texts with minutes or hours begin
    // with a space.
    const struct {
        float remain;
        const char* text;
    } cases[] = {{75.9f, " 1m 15s"},
                 {59.9f, "59s"},
                 {60, " 1m 0s"},
                 {0.4f, "0s"},
                 {-0.3f, "0s"},
                 {3599, " 59m 59s"},
                 {3600, " 1h 0m 0s"},
                 {90061, " 25h 1m 1s"},
                 // A remote allowance at the top of the range, held as a float past it.
                 {2147483647.f, " 596523h 14m 7s"},
                 {std::numeric_limits<float>::infinity(), " 596523h 14m 7s"},
                 {std::numeric_limits<float>::quiet_NaN(), "0s"},
                 {-3e9f, "0s"}};
    for (const auto& c : cases) EXPECT_EQ(Blocks::SinglePlayer::TimeText(c.remain), c.text) << c.remain;
}

// The bar drains from the right: its fill runs from the left end to the
// share of time left, and is gone at zero.
TEST(SinglePlayerTimerTest, TheBarDrainsToTheFractionLeft) {
    Engine::FrameLoop loop;
    Engine::Text text;
    Engine::Slider slider;
    slider.SetSize({400, 20});
    auto& fill = slider.AddChild<Engine::Image>("Fill");
    fill.SetSize({400, 20});
    slider.SetFill(&fill);
    Blocks::SinglePlayer player(loop.Routines(), nullptr, &text, &slider);
    const struct { float total, remain, value; } cases[] = {{180, 45, 0.25f}, {30, 30, 1}, {30, -1, 0}, {0, 5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " " + std::to_string(c.remain));
        player.TimerUpdate(c.total, c.remain);
        EXPECT_FLOAT_EQ(slider.Value(), c.value);
        EXPECT_FLOAT_EQ(fill.Size().x, 400 * c.value);
        EXPECT_FLOAT_EQ(fill.LocalPosition().x - fill.Size().x / 2, -200) << "held at the left end";
        EXPECT_EQ(fill.ActiveSelf(), c.value > 0);
    }
    EXPECT_EQ(text.GetText(), "5s");
}

// Blue while there is time, warming through amber to red in the last
// quarter: redder and less blue the less is left.
TEST(SinglePlayerTimerTest, TheBarWarmsAsTheTimeRunsOut) {
    Engine::FrameLoop loop;
    Engine::Text text;
    Engine::Slider slider;
    slider.SetSize({400, 20});
    auto& fill = slider.AddChild<Engine::Image>("Fill");
    slider.SetFill(&fill);
    Blocks::SinglePlayer player(loop.Routines(), nullptr, &text, &slider);
    const Engine::Color plenty = Blocks::SinglePlayer::TimerColor(1);
    EXPECT_EQ(Blocks::SinglePlayer::TimerColor(Blocks::SinglePlayer::TIMER_WARM_FROM), plenty);
    EXPECT_GT(plenty.b, plenty.r) << "blue with time to spare";
    Engine::Color last = plenty;
    for (float left : {0.45f, 0.35f, 0.25f, 0.15f, 0.05f, 0.f}) {
        SCOPED_TRACE(left);
        player.TimerUpdate(100, 100 * left);
        const Engine::Color now = fill.GetColor();
        EXPECT_EQ(now, Blocks::SinglePlayer::TimerColor(slider.Value())) << "the game paints the fill";
        EXPECT_GE(now.r, last.r);
        EXPECT_LT(now.b, last.b + 1e-6f);
        last = now;
    }
    EXPECT_GT(last.r, 0.8f);
    EXPECT_LT(last.g, 0.35f) << "red at the end";
}

}  // namespace
}  // namespace BrixoTest
