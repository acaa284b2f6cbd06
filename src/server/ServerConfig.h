#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "server/ClientLimits.h"
#include "server/DailySchedule.h"
#include "server/RedisAddress.h"

namespace Scores {

// Everything brixo-scores can be told, by flag or environment.
struct ServerConfig {
    std::string host = "127.0.0.1";  // loopback: public traffic comes through a TLS proxy
    int port = 8420;                 // 0 picks a free port
    RedisAddress redis;
    std::size_t threads = 16;  // event loops, a thread each, serving connections and running routes
    std::size_t maxBodyBytes = 256 * 1024;
    std::size_t maxConnections = 10'000;
    std::size_t maxConnectionsPerAddress = 256;
    // Whole-request deadlines: the headers from the first byte awaited, the
    // body from the end of the headers, however the bytes trickle in.
    std::chrono::milliseconds headerDeadline{10'000};
    std::chrono::milliseconds bodyDeadline{30'000};
    std::string trustedProxy;    // the proxy whose X-Forwarded-For / X-Real-IP is believed; empty: none
    std::string masterDocument;  // the game's master document: its mode list
    std::string wordLists;       // the name blacklist and whitelist
    int64_t defaultCap = 10'000'000;
    std::map<std::string, int64_t> caps;  // per mode
    ClientLimits limits;
    std::vector<std::string> dailyModes = DailySchedule::DefaultModes();  // the daily challenge's rotation
    int64_t dailyGraceMs = DailySchedule::DEFAULT_GRACE_MS;               // reports onto a day's board after its end
    int64_t dailyPageCacheMs = 0;  // how long a daily board page is kept (0: not; brixo-scores keeps it 1 s)
};

}  // namespace Scores
