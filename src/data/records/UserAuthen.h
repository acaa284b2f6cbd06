#pragma once
#include <string>

#include "game/records/Multiable.h"

namespace Fundamental::Authen {

struct UserAuthen : Blocks::IUserData {
    std::string name;
    bool signIn = false;
    // The device account on the score service: its id and bearer token.
    std::string playerId;
    std::string token;
};

}  // namespace Fundamental::Authen
