#pragma once
#include <string>
#include <vector>

#include "game/records/Multiable.h"

namespace Fundamental::Authen {

struct UserAuthen : Blocks::IUserData {
    // An account of one score service.
    struct Account {
        std::string url;
        std::string playerId;
        std::string token;
    };

    std::string name;
    bool signIn = false;
    // The device account on the score service: its id and bearer token.
    std::string playerId;
    std::string token;
    // The service address the account above belongs to; empty in records
    // from before accounts were kept per address.
    std::string serviceUrl;
    // The accounts at other addresses, kept for when the game is pointed back there.
    std::vector<Account> otherAccounts;
    // Accounts a service said it no longer knows; never thrown away.
    std::vector<Account> keptAside;
};

}  // namespace Fundamental::Authen
