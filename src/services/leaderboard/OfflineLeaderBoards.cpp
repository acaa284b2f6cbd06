#include "services/leaderboard/OfflineLeaderBoards.h"

#include <limits>

#include "data/Data.h"
#include "data/records/UserBlocks.h"

namespace Fundamental {

void OfflineLeaderBoards::SubmitGame(const std::string&, int score, const Blocks::BrixoGame&) {
    auto user = Data::Get<Blocks::UserBlocks>();
    if (!user || score <= 0) return;
    // A total past the record's range stays at its top rather than wrap negative.
    const int32_t room = std::numeric_limits<int32_t>::max() - user->totalScore;
    user->totalScore += score > room ? room : score;
    Data::SaveRecord(*user);
}

bool OfflineLeaderBoards::ShowLeaderBoard(const std::string&) { return false; }

}  // namespace Fundamental
