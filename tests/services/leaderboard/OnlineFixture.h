#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "FirstFitPlayer.h"
#include "Stepping.h"
#include "LoopbackSocket.h"
#include "ScoreServerRunner.h"
#include "data/Data.h"
#include "data/records/MasterGameServices.h"
#include "data/records/UserAuthen.h"
#include "data/storage/MemoryStorage.h"
#include "engine/FrameLoop.h"
#include "engine/LogCapture.h"
#include "runtime/Ref.h"
#include "runtime/Runner.h"
#include "runtime/RunnerBridge.h"
#include "services/authen/AuthenSubSystem.h"
#include "services/leaderboard/GameServices.h"
#include "services/leaderboard/LeaderBoardSubSystem.h"

namespace BrixoTest {

// The game's leaderboard services over the player's stored records, talking
// to a real brixo-scores (or to a port where nothing answers). Restart() is
// the next start of the game: new services over the same storage.
class OnlineFixture : public ::testing::Test {
protected:
    OnlineFixture() {
        Libraries::Ref::Reset();
        bridge = std::make_unique<Libraries::RunnerBridge>(loop);
        Fundamental::Data::SetStorage(storage);
        Restart(true);
    }
    ~OnlineFixture() override {
        Stop();
        bridge.reset();
        Libraries::Ref::Reset();
        Fundamental::Data::SetStorage(nullptr);
        Fundamental::Data::Reset();
    }

    void Stop() {
        leaderBoards.reset();
        authen.reset();
        services.reset();
    }

    void Restart(bool serverUp) { RestartAt(serverUp ? server.Url() : dead.Url("/")); }
    void RestartAt(const std::string& url) {
        Stop();
        Fundamental::Data::Reset();
        Fundamental::Data::LoadUser();
        Fundamental::Data::Load("Blocks_MasterLeaderBoard",
                                R"([{"id":"classic","leaderBoardId":"c"},{"id":"bomb","leaderBoardId":"b"},)"
                                R"({"id":"total","leaderBoardId":"t"}])");
        Fundamental::Data::Get<Fundamental::MasterGameServices>()->url = url;
        services = std::make_unique<Fundamental::GameServices>();
        authen = std::make_unique<Fundamental::Authen::AuthenSubSystem>(*services);
        leaderBoards = std::make_unique<Fundamental::LeaderBoardSubSystem>(
            *authen, [this](const std::string& mode) { opened.push_back(mode); }, clock);
        authen->Initialize();
        leaderBoards->Start();
    }

    // Steps frames until the condition holds. The limit only keeps a broken
    // build from hanging; it is not a time assertion.
    bool StepUntil(const std::function<bool()>& condition) {
        return BrixoTest::StepUntilReal(loop, condition, std::chrono::seconds(20), std::chrono::microseconds(0));
    }
    // Steps until the HTTP workers are idle and their answers delivered.
    void Settle() {
        StepUntil([] { return Libraries::Runner::numThreads.load() == 0; });
        for (int i = 0; i < 3; ++i) loop.Step(1 / 60.f);
    }

    bool SignIn() {
        bool answered = false, ok = false;
        authen->RequestSignIn([&](bool success, const std::string&) { answered = true, ok = success; });
        return StepUntil([&] { return answered; }) && ok;
    }

    // Whether a log line so far starts with `prefix`.
    bool Said(const std::string& prefix) const {
        for (const std::string& line : log.Texts())
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }

    // "mode score" of every pending game, oldest first.
    std::vector<std::string> Pending() const {
        std::vector<std::string> out;
        for (const auto& e : leaderBoards->Pending().Entries())
            out.push_back(e.game.mode + " " + std::to_string(e.game.score));
        return out;
    }

    // A whole classic game played as the game scene would start it: from the
    // service's dealt game when there is one.
    Blocks::BrixoGame& Play() {
        game = std::make_unique<Blocks::BrixoGame>();
        game->masterMode.id = "classic";
        game->masterMode.sudoku = false;
        game->masterMode.Timer = Blocks::Timer{};
        game->masterMode.Revive = Blocks::Revive{true, 1};
        if (auto ticket = leaderBoards->TakeGameTicket()) {
            game->gameId = ticket->gameId;
            game->Seed(ticket->seed);
        }
        game->Initialized();
        while (BrixoTest::PlayFirstFit(*game)) {}
        return *game;
    }

    // The player's record on the service.
    nlohmann::json Player() {
        httplib::Client client("127.0.0.1", server.port);
        const std::string id = Fundamental::Data::Get<Fundamental::Authen::UserAuthen>()->playerId;
        auto result = client.Get(("/v1/players/" + id).c_str());
        return result ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
    }

    nlohmann::json Board(const std::string& mode, const std::string& period = "alltime") {
        httplib::Client client("127.0.0.1", server.port);
        // The reports of these tests carry no moves: they count on the unverified boards.
        auto result = client.Get(("/v1/boards/" + mode + "/" + period + "?board=unverified").c_str());
        return result ? nlohmann::json::parse(result->body) : nlohmann::json();
    }

    Engine::LogCapture log;
    ScoreServerRunner server;
    LoopbackSocket dead;  // bound, never listening: the server is down
    Engine::FrameLoop loop;
    std::unique_ptr<Libraries::RunnerBridge> bridge;
    std::shared_ptr<Fundamental::MemoryStorage> storage = std::make_shared<Fundamental::MemoryStorage>();
    std::unique_ptr<Fundamental::GameServices> services;
    std::unique_ptr<Fundamental::Authen::AuthenSubSystem> authen;
    std::unique_ptr<Fundamental::LeaderBoardSubSystem> leaderBoards;
    std::vector<std::string> opened;
    std::unique_ptr<Blocks::BrixoGame> game;
    Fundamental::LeaderBoardSubSystem::Clock clock;  // none: the system clock
};

}  // namespace BrixoTest
