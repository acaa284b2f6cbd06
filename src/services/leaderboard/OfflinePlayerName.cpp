/*
 * Looks the name up in the sign-in record on every call, empty when there is no record, and
 * refuses editing without calling the callback.
 */
#include "services/leaderboard/OfflinePlayerName.h"

#include "data/Data.h"
#include "data/records/UserAuthen.h"

namespace Fundamental {

std::string OfflinePlayerName::Name() const {
    const auto authen = Data::Get<Authen::UserAuthen>();
    return authen ? authen->name : std::string();
}

bool OfflinePlayerName::EditName(std::function<void()>) { return false; }

}  // namespace Fundamental
