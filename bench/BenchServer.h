#pragma once
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "server/ScoreServer.h"

namespace BrixoBench {

int64_t NowMs();
// The p-quantile (0..1) of the values, nearest rank.
double Percentile(std::vector<double> values, double p);

// brixo-scores in this process, with the shipped game's modes and a one-word
// blacklist, on a free loopback port: serving from construction until it is
// destroyed. The config names the Redis and anything the bench varies.
class BenchServer {
public:
    explicit BenchServer(Scores::ServerConfig config, Scores::ScoreStore::Clock clock = NowMs);
    ~BenchServer();
    BenchServer(const BenchServer&) = delete;
    BenchServer& operator=(const BenchServer&) = delete;

    int Port() const { return _port; }

private:
    std::unique_ptr<Scores::ScoreServer> _server;
    std::thread _serving;
    int _port = 0;
};

}  // namespace BrixoBench
