/*
 * Runs a score server on a thread of the bench process and supplies the clock and quantile helpers
 * that go with it. Construction builds the rules and the blacklist, binds, starts the serving
 * thread and waits until the server reports that it is running; destruction stops it and joins
 * that thread.
 */
#include "BenchServer.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "data/names/BlackListAsset.h"

namespace BrixoBench {

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    // p = 1 would index one past the end, hence the cap: of 4 values, 0.5 picks index 2 and 1.0
    // picks 3, not 4.
    const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at];
}

BenchServer::BenchServer(Scores::ServerConfig config, Scores::ScoreStore::Clock clock) {
    config.port = 0;
    Fundamental::Authen::BlackListAsset words;
    words.rawBlacklist = R"(["bad"])";
    words.Build();
    _server = std::make_unique<Scores::ScoreServer>(
        config,
        Scores::ModeRules(Scores::ModeRules::ModesOf(std::string(BRIXO_ASSETS_DIR) + "/DefaultMaster.json"),
                          config.defaultCap),
        Scores::NameCheck(words), std::move(clock), nullptr);
    _port = _server->Bind();
    _serving = std::thread([this] { _server->Run(); });
    while (!_server->IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

BenchServer::~BenchServer() {
    // Stop comes before the join, because the thread ends only when Run returns.
    _server->Stop();
    _serving.join();
}

}  // namespace BrixoBench
