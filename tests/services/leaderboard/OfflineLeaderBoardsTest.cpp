/*
 * Checks the services used without an online account: a score only raises the stored total, no
 * leaderboard opens, and the player's name is read from the sign-in record and cannot be changed.
 * The fixture gives each test its own memory storage and detaches it afterwards, since the data
 * layer is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "data/Data.h"
#include "data/records/UserAuthen.h"
#include "data/records/UserBlocks.h"
#include "data/storage/MemoryStorage.h"
#include "game/flow/BrixoGame.h"
#include "services/leaderboard/OfflineLeaderBoards.h"
#include "services/leaderboard/OfflinePlayerName.h"

namespace {

class OfflineServices : public ::testing::Test {
protected:
    OfflineServices() {
        Fundamental::Data::SetStorage(storage);
        Fundamental::Data::Reset();
    }
    ~OfflineServices() override {
        Fundamental::Data::SetStorage(nullptr);
        Fundamental::Data::Reset();
    }
    // The total as the next start reads it back.
    int32_t StoredTotal() {
        // Dropping the records in memory first makes the load read from storage, so a total that
        // was changed but never saved would not pass.
        Fundamental::Data::Reset();
        Fundamental::Data::LoadUser();
        return Fundamental::Data::Get<Blocks::UserBlocks>()->totalScore;
    }

    std::shared_ptr<Fundamental::MemoryStorage> storage = std::make_shared<Fundamental::MemoryStorage>();
    Fundamental::OfflineLeaderBoards boards;
};

}  // namespace

TEST_F(OfflineServices, ScoresJoinTheStoredTotalAndNoBoardOpens) {
    struct Case {
        int32_t before;
        int score;
        int32_t after;
    };
    const int32_t top = std::numeric_limits<int32_t>::max();
    // A score of 0 or -40 leaves 500 as it is. The last case starts 10 below the int32_t maximum
    // and adds 50, so the total must stop at the maximum and not wrap round to a negative number.
    for (const Case& c : {Case{0, 120, 120}, Case{500, 0, 500}, Case{500, -40, 500}, Case{top - 10, 50, top}}) {
        auto user = Fundamental::Data::Get<Blocks::UserBlocks>();
        user->totalScore = c.before;
        Fundamental::Data::Save(*user);
        boards.SubmitGame("classic", c.score, Blocks::BrixoGame{});
        EXPECT_EQ(StoredTotal(), c.after) << c.before << " + " << c.score;
    }
    EXPECT_FALSE(boards.ShowLeaderBoard("classic"));
}

TEST_F(OfflineServices, TheNameIsTheSignInRecordsAndCannotBeEdited) {
    Fundamental::OfflinePlayerName name;
    EXPECT_EQ(name.Name(), "");
    // The name is set after the object was built, so Name has to read the record on each call and
    // not keep a copy.
    Fundamental::Data::Get<Fundamental::Authen::UserAuthen>()->name = "Ada";
    EXPECT_EQ(name.Name(), "Ada");
    bool done = false;
    // A refused edit returns false and leaves the callback uncalled, so a caller must not wait for
    // it.
    EXPECT_FALSE(name.EditName([&done] { done = true; }));
    EXPECT_FALSE(done);
}
