#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "server/ClientLimits.h"
#include "server/RedisAddress.h"

namespace Scores {

// Everything brixo-scores can be told, by flag or environment.
struct ServerConfig {
    std::string host = "127.0.0.1";  // loopback: public traffic comes through a TLS proxy
    int port = 8420;                 // 0 picks a free port
    RedisAddress redis;
    std::size_t threads = 16;  // request threads; also Redis connections
    std::size_t maxBodyBytes = 256 * 1024;
    std::string masterDocument;  // the game's master document: its mode list
    std::string wordLists;       // the name blacklist and whitelist
    int64_t defaultCap = 10'000'000;
    std::map<std::string, int64_t> caps;  // per mode
    ClientLimits limits;
};

}  // namespace Scores
