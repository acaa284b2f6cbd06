#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "RedisProcess.h"
#include "data/names/BlackListAsset.h"
#include "server/ScoreServer.h"

namespace BrixoTest {

// A real brixo-scores on a free loopback port over a private Redis, served
// from a thread of the test, with the game's shipped modes. Its clock is the
// test's: `nowMs` moves days. Its user needs BRIXO_ASSETS_DIR defined.
class ScoreServerRunner {
public:
    // 2026-12-23 (a Wednesday) 12:00 UTC.
    static constexpr int64_t NOON = 1'798'027'200'000;

    // Every test client comes from 127.0.0.1: accounts are not limited per
    // address unless a test asks for it.
    static Scores::ServerConfig TestConfig() {
        Scores::ServerConfig config;
        config.limits.accounts.perMinute = 0;
        return config;
    }

    explicit ScoreServerRunner(Scores::ServerConfig config = TestConfig(),
                               std::vector<std::string> blacklist = {"bad", "ass"},
                               std::vector<std::string> whitelist = {"class"},
                               Scores::ScoreServer::LogSink log = nullptr) {
        config.port = 0;
        config.redis.socket = redis.Socket();
        if (config.threads > 8) config.threads = 8;
        Fundamental::Authen::BlackListAsset words;
        words.rawBlacklist = nlohmann::json(blacklist).dump();
        words.rawWhiteList = nlohmann::json(whitelist).dump();
        words.Build();
        Scores::ModeRules rules(Scores::ModeRules::ModesOf(std::string(BRIXO_ASSETS_DIR) + "/DefaultMaster.json"),
                                config.defaultCap, config.caps);
        server = std::make_unique<Scores::ScoreServer>(
            config, std::move(rules), Scores::NameCheck(words), [this] { return nowMs.load(); }, std::move(log));
        port = server->Bind();
        thread = std::thread([this] { server->Run(); });
        // Stop() before the loop runs would be lost and Run would never return.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server->IsRunning()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("score server did not start");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~ScoreServerRunner() { Stop(); }

    void Stop() {
        if (!server) return;
        server->Stop();
        thread.join();
        server.reset();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    // A game the server has verified, straight into its store: for tests of
    // boards and pages that need given scores rather than played games.
    // With a seed and moves the game is kept for watching, as a replayed one is.
    void PutVerified(const std::string& playerId, const std::string& mode, int64_t score, const std::string& gameId,
                     const std::string& seed = "", const std::string& moves = "") {
        Scores::RedisAddress address;
        address.socket = redis.Socket();
        Scores::RedisConnection connection(address);
        // The stored hash stands in for the token, which only the player has.
        const Scores::RedisReply hash = connection.Command({"HGET", "p:" + playerId, "th"});
        Scores::ScoreStore store(connection, [this] { return nowMs.load(); }, {});
        Scores::GameReport report{mode, score, gameId, std::nullopt, std::nullopt, Scores::ReportClaim::CheckedDeal,
                                  seed, moves};
        const auto outcome = store.Report({playerId, hash.text}, report);
        if (outcome.status != Scores::ReportOutcome::Status::Counted &&
            outcome.status != Scores::ReportOutcome::Status::Duplicate)
            throw std::runtime_error("PutVerified: no such player " + playerId);
    }

    RedisProcess redis;
    std::atomic<int64_t> nowMs{NOON};
    std::unique_ptr<Scores::ScoreServer> server;
    int port = 0;
    std::thread thread;
};

}  // namespace BrixoTest
