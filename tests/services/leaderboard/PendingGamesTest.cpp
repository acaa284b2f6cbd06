/*
 * Checks that the list of games waiting to be sent survives a restart, stays within its cap and
 * costs one stored row per added game. Storage is replaced by one in memory that notes the keys
 * written, and a restart is played by dropping the loaded records and reading the same storage
 * into a new PendingGames. A test therefore adds games through one object, or writes rows by hand,
 * and compares what the next object reads. Storage and records are shared by the whole process, so
 * the fixture sets them up and clears them around each test.
 */
#include "services/leaderboard/PendingGames.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/Data.h"
#include "data/records/RequestCache.h"
#include "data/storage/MemoryStorage.h"
#include "engine/LogCapture.h"

namespace {

using Fundamental::PendingGames;

// Counts the rows written, to show what adding a game costs.
class CountingStorage : public Fundamental::MemoryStorage {
public:
    // The key is noted before the row is stored. Removals do not pass through here, so a step that
    // only deletes leaves the list empty.
    bool SetString(const std::string& key, const std::string& value) override {
        written.push_back(key);
        return MemoryStorage::SetString(key, value);
    }
    std::vector<std::string> written;
};

class PendingGamesTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so storage already exists here although it is
    // declared last.
    PendingGamesTest() {
        Fundamental::Data::SetStorage(storage);
        Fundamental::Data::Reset();
    }
    ~PendingGamesTest() override {
        Fundamental::Data::SetStorage(nullptr);
        Fundamental::Data::Reset();
    }

    // The list as the next start reads it.
    PendingGames Reloaded() {
        // Without the reset the records already in memory could answer, and the test would not
        // show what was really stored.
        Fundamental::Data::Reset();
        Fundamental::Data::LoadUser();
        PendingGames games;
        // The counter belongs to the fixture, so ids run on across reloads: the first game without
        // an id gets "new1", and a later load that needed one would get "new2".
        games.Load([this] { return "new" + std::to_string(++made); });
        return games;
    }
    static std::vector<std::string> Scores(const PendingGames& games) {
        std::vector<std::string> out;
        for (const auto& e : games.Entries()) out.push_back(e.game.mode + " " + std::to_string(e.game.score));
        return out;
    }
    std::size_t StoredRows() {
        std::size_t rows = 0;
        // rfind with position 0 can match only at the start of the key, so this is a prefix test;
        // each match adds 1 to the count.
        for (const std::string& key : storage->Keys()) rows += key.rfind(PendingGames::KEY_PREFIX, 0) == 0;
        return rows;
    }
    // A game counts as unverified here when its moves are empty. The score is also built into the
    // id, so score 7 gives "u7", or "v7" for the verified form below.
    static PendingGames::Game Unverified(int score) { return {"classic", score, "u" + std::to_string(score), "", 1}; }
    static PendingGames::Game Verified(int score) { return {"classic", score, "v" + std::to_string(score), "AQEj", 1}; }

    Engine::LogCapture log;
    std::shared_ptr<CountingStorage> storage = std::make_shared<CountingStorage>();
    int made = 0;
};

TEST_F(PendingGamesTest, EveryGameIsKeptInOrderAndComesBackWholeAtTheNextStart) {
    PendingGames games = Reloaded();
    games.Add({"classic", 60, "a1", "", 1'767'225'600'000});
    games.Add({"classic", 61, "b2", "AQEj", 1'767'225'700'000});
    games.Add({"bomb", 5, "c3", "", 1'767'225'800'000, true});
    const PendingGames again = Reloaded();
    ASSERT_EQ(Scores(again), (std::vector<std::string>{"classic 60", "classic 61", "bomb 5"}));
    const auto& second = again.Entries()[1].game;
    EXPECT_EQ(second.gameId, "b2");
    EXPECT_EQ(second.moves, "AQEj");
    EXPECT_EQ(second.playedAt, 1'767'225'700'000);
    EXPECT_TRUE(again.Entries()[2].game.held);
    // The oldest game is the next to send: the first one added, with score 60.
    EXPECT_EQ(again.NextToSend()->game.score, 60);
}

TEST_F(PendingGamesTest, AddingAGameWritesOneSmallRowNotTheList) {
    PendingGames games = Reloaded();
    for (int i = 0; i < 50; ++i) games.Add(Unverified(i));
    // Forgets the writes of the first 50 games, so that only the cost of the 51st is measured.
    storage->written.clear();
    // The returned place names the game from then on: KeyOf turns it into the row's key, and
    // Remove takes it to delete that row.
    const uint64_t place = games.Add(Unverified(99));
    EXPECT_EQ(storage->written, std::vector<std::string>{PendingGames::KeyOf(place)});
    storage->written.clear();
    games.Remove(place);
    EXPECT_TRUE(storage->written.empty());
    // 50 games, one more added and the same one removed, leave 50 rows.
    EXPECT_EQ(StoredRows(), 50u);
}

TEST_F(PendingGamesTest, TheListOfOlderVersionsIsReadOnceEachEntryAGameOfItsOwn) {
    // Written before the load, so the first Reloaded() finds the old list and moves it. Of its
    // three entries the one with mode "total" is left out.
    Fundamental::Data::Storage().SetString(
        PendingGames::OLD_KEY, R"({"submitScores":[{"score":120,"mode":"classic","gameId":"3f2a","moves":"AQEj"},)"
                               R"({"score":80,"mode":"bomb"},{"score":200,"mode":"total","gameId":"t"}]})");
    const PendingGames games = Reloaded();
    // The client's total is not a game: the service sums the games themselves.
    ASSERT_EQ(Scores(games), (std::vector<std::string>{"classic 120", "bomb 80"}));
    EXPECT_EQ(games.Entries()[0].game.gameId, "3f2a");
    EXPECT_EQ(games.Entries()[0].game.moves, "AQEj");
    EXPECT_EQ(games.Entries()[1].game.gameId, "new1") << "a game without an id gets one, once";
    EXPECT_EQ(Scores(Reloaded()), Scores(games)) << "read once: the old list is emptied with the move";
    EXPECT_EQ(Fundamental::Data::Get<Fundamental::RequestCache>()->submitScores.size(), 0u);
}

TEST_F(PendingGamesTest, PastTheCapTheOldestUnverifiedGamesGoFirstWithALine) {
    // With verifiedFirst 10, scores 0 to 9 are verified and 10 onwards are not, so 10 is the
    // oldest unverified game and the one to go. With the whole list verified nothing can be passed
    // over, and score 0 goes.
    const struct {
        const char* what;
        int verifiedFirst;  // the oldest games that are verified; the rest up to CAP are not
        bool addVerified;
        int dropped;  // the score of the game that goes
    } cases[] = {
        {"all unverified: the oldest goes", 0, false, 0},
        {"verified ones are passed over", 10, true, 10},
        {"all verified: the oldest of any kind goes", static_cast<int>(PendingGames::CAP), true, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from empty storage; rows of the case before would count towards the
        // cap.
        storage->DeleteAll();
        PendingGames games = Reloaded();
        for (int i = 0; i < static_cast<int>(PendingGames::CAP); ++i)
            games.Add(i < c.verifiedFirst ? Verified(i) : Unverified(i));
        // Taken after the list is full, so the difference below belongs to the one game that went
        // over the cap.
        const std::size_t lines = log.Lines().size();
        games.Add(c.addVerified ? Verified(5000) : Unverified(5000));
        ASSERT_EQ(games.Entries().size(), PendingGames::CAP) << c.what;
        // Stays true only if no entry still has the score that should have gone.
        bool gone = true;
        for (const auto& e : games.Entries()) gone &= e.game.score != c.dropped;
        EXPECT_TRUE(gone) << c.what;
        EXPECT_EQ(games.Entries().back().game.score, 5000) << c.what;
        EXPECT_EQ(log.Lines().size(), lines + 1) << c.what;
        EXPECT_EQ(Reloaded().Entries().size(), PendingGames::CAP) << c.what;
    }
}

TEST_F(PendingGamesTest, AStoredListFarPastTheCapIsCutAtLoadKeepingTheNewest) {
    constexpr int STORED = 20'000;
    for (const bool oldList : {false, true}) {
        storage->DeleteAll();
        // The same 20,000 games are stored either as one text under the old key or as a row each.
        // Places start at 1, so score i sits at place i + 1 and the order of places is the order
        // of age.
        std::string text = R"({"submitScores":[)";
        for (int i = 0; i < STORED; ++i) {
            if (oldList)
                text += std::string(i ? "," : "") + R"({"score":)" + std::to_string(i) + R"(,"mode":"classic"})";
            else
                storage->SetString(PendingGames::KeyOf(static_cast<uint64_t>(i + 1)),
                                   PendingGames::Encode(Unverified(i)));
        }
        if (oldList) storage->SetString(PendingGames::OLD_KEY, text + "]}");
        const PendingGames games = Reloaded();
        ASSERT_EQ(games.Entries().size(), PendingGames::CAP) << oldList;
        // Scores run from 0 to 19,999. Keeping the newest CAP of them leaves 20,000 - CAP at the
        // front and 19,999 at the back.
        EXPECT_EQ(games.Entries().front().game.score, STORED - static_cast<int>(PendingGames::CAP)) << oldList;
        EXPECT_EQ(games.Entries().back().game.score, STORED - 1) << oldList;
        // The cut reaches the storage too; otherwise the surplus rows would be read again at each
        // start.
        EXPECT_EQ(StoredRows(), PendingGames::CAP) << oldList;
    }
}

TEST_F(PendingGamesTest, AStoredGameThatCannotBeReadIsDroppedWithALineAndTheOthersStay) {
    storage->SetString(PendingGames::KeyOf(1), PendingGames::Encode(Unverified(1)));
    // JSON that breaks off, placed between two good rows to show that reading goes on after it.
    storage->SetString(PendingGames::KeyOf(2), "{\"mode\":");
    storage->SetString(PendingGames::KeyOf(3), PendingGames::Encode(Unverified(3)));
    const PendingGames games = Reloaded();
    EXPECT_EQ(Scores(games), (std::vector<std::string>{"classic 1", "classic 3"}));
    // The unreadable row is deleted as well as skipped, so three stored rows become two.
    EXPECT_EQ(StoredRows(), 2u);
    EXPECT_FALSE(log.Lines().empty());
}

}  // namespace
