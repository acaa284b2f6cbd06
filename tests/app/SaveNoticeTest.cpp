#include "app/SaveNotice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "GameWatch.h"
#include "Stepping.h"
#include "TempFolder.h"
#include "app/AppRoot.h"
#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "gui/windows/ConfirmDialog.h"
#include "gui/windows/GameWindowBase.h"
#include "runtime/RunnerBridge.h"

using App::SaveNotice;

namespace {

// A classic game on a real prefs.db, stepped by hand.
struct Play {
    Engine::FrameLoop loop;
    Libraries::RunnerBridge bridge{loop};
    App::AppRoot app;
    explicit Play(const std::filesystem::path& folder)
        : app(loop, {BRIXO_ASSETS_DIR, folder, std::nullopt, std::string("classic"), 0}) {}
    ~Play() { Fundamental::Data::SetStorage(nullptr); }

    void Step(int frames) { BrixoTest::StepFrames(loop, frames); }
    // The text commands of the frame the player would see now, in drawing order.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& command : app.Scene().Draw())
            if (command.kind == Engine::DrawCommand::Kind::Text) texts.push_back(command.text);
        return texts;
    }
    void SetBest(int score) {
        auto user = Fundamental::Data::Get<Blocks::UserBlocks>();
        user->hightScoreClassic = score;
        Fundamental::Data::Save(*user);
    }
};

// Another program holding prefs.db: a real lock on a second connection.
struct Lock {
    sqlite3* db = nullptr;
    explicit Lock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db);
        EXPECT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~Lock() { Release(); }
    void Release() {
        if (!db) return;
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
};

int StoredBest(const std::filesystem::path& db) {
    return BrixoTest::PrefsJson(db, "Blocks_UserBlocks").value("hightScoreClassic", -1);
}

}  // namespace

// The player is told once per outage, over the game and without stopping
// it, and what was held back lands on its own once the file takes writes,
// even if the player does nothing more.
TEST(SaveNotice, ToldOncePerOutageOverTheGameAndSavedWithoutAnotherMove) {
    BrixoTest::TempFolder folder;
    const auto db = folder.path / "prefs.db";
    Play game(folder.path);
    ASSERT_TRUE(BrixoTest::StepUntil(
        game.loop, [&] { return game.app.Gui().Showing<Fundamental::GUI::GameWindowBase>() != nullptr; }));
    game.SetBest(10);
    ASSERT_EQ(StoredBest(db), 10);
    game.Step(120);
    EXPECT_FALSE(game.app.Toast().IsShowing()) << "a notice while saving works";

    Lock lock(db);
    game.SetBest(20);
    ASSERT_TRUE(BrixoTest::StepUntil(
        game.loop, [&] { return game.app.Toast().IsShowing(); }, static_cast<int>(2 * SaveNotice::CHECK_SECONDS * 60)))
        << "a save failed and the player was not told";
    EXPECT_EQ(game.app.Toast().Text(), SaveNotice::CANNOT_SAVE);
    game.Step(30);
    const auto texts = game.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), SaveNotice::CANNOT_SAVE) << "the notice is not drawn over the game";
    EXPECT_NE(game.app.Gui().Showing<Fundamental::GUI::GameWindowBase>(), nullptr) << "the game is still there";

    // More saves fail while the lock is held: the notice goes and stays gone.
    game.SetBest(30);
    int shownAgain = 0;
    bool hid = false;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        game.Step(1);
        if (frame == 300) game.SetBest(40);
        const bool showing = game.app.Toast().IsShowing();
        hid = hid || !showing;
        if (hid && showing) ++shownAgain;
    }
    EXPECT_TRUE(hid) << "the notice never went away";
    EXPECT_EQ(shownAgain, 0) << "the notice came back within one outage";
    EXPECT_EQ(StoredBest(db), 10) << "nothing got past the lock";

    lock.Release();
    ASSERT_TRUE(BrixoTest::StepUntil(
        game.loop, [&] { return StoredBest(db) == 40; }, static_cast<int>(3 * SaveNotice::CHECK_SECONDS * 60)))
        << "what waited was not stored once the lock was gone";
    game.Step(1);
    EXPECT_EQ(game.app.Toast().Text(), SaveNotice::SAVED);
    EXPECT_FALSE(Fundamental::Data::Storage().HoldsUnsaved());

    // A second outage is a new one: the player hears of it again.
    Lock again(db);
    game.SetBest(50);
    EXPECT_TRUE(BrixoTest::StepUntil(
        game.loop, [&] { return game.app.Toast().Text() == SaveNotice::CANNOT_SAVE; }, 3 * 60));
}

// Saves meet another program's lock on every frame: the frames go on
// stepping, none waits for the lock. The lock is held until the game has
// stepped FRAMES frames or LIMIT has passed; a save that waited even a
// quarter second for the lock would need over a minute for them.
TEST(SaveNotice, FramesKeepSteppingWhileEverySaveMeetsALock) {
    constexpr int FRAMES = 300;
    constexpr auto LIMIT = std::chrono::seconds(30);
    BrixoTest::TempFolder folder;
    const auto db = folder.path / "prefs.db";
    Play game(folder.path);
    ASSERT_TRUE(BrixoTest::StepUntil(
        game.loop, [&] { return game.app.Gui().Showing<Fundamental::GUI::GameWindowBase>() != nullptr; }));
    game.SetBest(10);

    std::atomic<int> stepped{0};
    std::atomic<bool> locked{false};
    std::atomic<int> steppedWhileLocked{-1};
    std::thread other([&] {
        Lock lock(db);
        locked = true;
        const auto until = std::chrono::steady_clock::now() + LIMIT;
        while (stepped < FRAMES && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        steppedWhileLocked = stepped.load();
    });
    while (!locked) std::this_thread::yield();
    for (int frame = 0; frame < FRAMES && steppedWhileLocked < 0; ++frame) {
        game.SetBest(20 + frame);
        game.Step(1);
        ++stepped;
    }
    other.join();
    EXPECT_EQ(steppedWhileLocked, FRAMES) << "frames waited on the lock";
    EXPECT_EQ(StoredBest(db), 10) << "nothing got past the lock";
    EXPECT_TRUE(Fundamental::Data::Storage().HoldsUnsaved());
    ASSERT_TRUE(BrixoTest::StepUntil(
        game.loop, [&] { return StoredBest(db) == 20 + FRAMES - 1; },
        static_cast<int>(3 * SaveNotice::CHECK_SECONDS * 60)))
        << "the saves held back were not stored once the lock was gone";
}

// A run that cannot save at all says so over the first screen, and the
// notice stays until the player dismisses it.
TEST(SaveNotice, ARunThatCannotSaveSaysWhyUntilDismissed) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* why;
    } cases[] = {
        {"prefs.db a folder", [](const auto& db) { std::filesystem::create_directories(db); }, "not a regular file"},
        {"prefs.db malformed",
         [](const auto& db) { std::ofstream(db, std::ios::binary) << std::string("SQLite format 3\0", 16) << "junk"; },
         "cannot be opened"},
        {"another program's database",
         [](const auto& db) {
             sqlite3* other = nullptr;
             sqlite3_open(db.c_str(), &other);
             sqlite3_exec(other, "CREATE TABLE notes(body TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(other);
         },
         "another program's database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BrixoTest::TempFolder folder;
        c.make(folder.path / "prefs.db");
        Play game(folder.path);
        const auto shown = [&]() -> Fundamental::GUI::ConfirmDialog* {
            const auto builder = game.app.Gui().Showing<Fundamental::GUI::ConfirmDialog>();
            return builder ? dynamic_cast<Fundamental::GUI::ConfirmDialog*>(builder->Window()) : nullptr;
        };
        ASSERT_TRUE(BrixoTest::StepUntil(game.loop, [&] { return shown() != nullptr; })) << "the player was not told";
        game.Step(60 * 30);
        auto* dialog = shown();
        ASSERT_NE(dialog, nullptr) << "the notice went by itself";
        EXPECT_EQ(dialog->Title->GetText(), SaveNotice::NOT_SAVING_TITLE);
        EXPECT_NE(dialog->Content->GetText().find(c.why), std::string::npos) << dialog->Content->GetText();
        EXPECT_NE(game.app.Gui().Showing<Fundamental::GUI::GameWindowBase>(), nullptr) << "the game is beneath it";
        ASSERT_FALSE(dialog->Buttons.empty());
        const Engine::Vector3 at = dialog->Buttons.front()->WorldPosition();
        game.app.Scene().GetInput().PointerDown({at.x, at.y});
        game.Step(1);
        game.app.Scene().GetInput().PointerUp({at.x, at.y});
        EXPECT_TRUE(BrixoTest::StepUntil(game.loop, [&] {
            return game.app.Gui().Showing<Fundamental::GUI::ConfirmDialog>() == nullptr;
        })) << "dismissed, it stays gone";
    }
}
