#pragma once
#include <string>

#include "game/records/Multiable.h"

namespace Fundamental::Authen {

struct UserAuthen : Blocks::IUserData {
    std::string name;
    bool signIn = false;
};

}  // namespace Fundamental::Authen
