/*
 * Gives the name from the stored sign-in record, passed through the blacklist's Shown, or an empty
 * string without a record; editing is refused.
 */
#include "services/leaderboard/OfflinePlayerName.h"

#include "data/Data.h"
#include "data/records/UserAuthen.h"
#include "services/authen/BlackListSubSystem.h"

namespace Fundamental {

std::string OfflinePlayerName::Name() const {
    const auto authen = Data::Get<Authen::UserAuthen>();
    return authen ? Authen::BlackListSubSystem::Shown(authen->name, authen->playerId) : std::string();
}

bool OfflinePlayerName::EditName(std::function<void()>) { return false; }

}  // namespace Fundamental
