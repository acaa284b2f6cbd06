// brixo-sim: plays games of a mode with a built-in player and prints what
// happened, for tuning modes without a window.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <iostream>

#include "BuiltInModes.h"
#include "DealCommand.h"
#include "SimBot.h"
#include "SimGame.h"
#include "SimStats.h"
#include "game/board/ListExtension.h"

using namespace Blocks;
using namespace Blocks::Sim;

int main(int argc, char** argv) {
    CLI::App app{"Brixo simulator: plays games with a built-in player and prints statistics."};
    app.require_subcommand(1);

    auto* play = app.add_subcommand(
        "play",
        "Play N games of a mode and print per-mode statistics. Timers do not run in the simulator: a timed "
        "mode plays until it is out of moves.");
    std::string modeId = "classic";
    int games = 10;
    uint32_t seed = 0;
    bool seeded = false;
    std::string botName = "greedy";
    std::string revive = "accept";
    bool json = false;
    play->add_option("--mode", modeId, "mode id")->required();
    play->add_option("--games", games, "number of games")->check(CLI::PositiveNumber);
    play->add_option_function<uint32_t>(
        "--seed", [&](uint32_t s) { seed = s, seeded = true; }, "random seed (default: a new one per run)");
    play->add_option("--bot", botName, "player: greedy or random")->check(CLI::IsMember({"greedy", "random"}));
    play->add_option("--revive", revive, "answer to the revive offer: accept or decline")
        ->check(CLI::IsMember({"accept", "decline"}));
    play->add_flag("--json", json, "print one JSON object instead of text");

    auto* deal = app.add_subcommand(
        "deal",
        "Read {\"mode\": ID, \"board\": [[row 0 values], ...], \"orders\": [[piece names], [...], [...]]} "
        "from standard input and print {\"pieces\": [three names in slot order], \"fallback\": true|false}.");

    CLI11_PARSE(app, argc, argv);
    if (deal->parsed()) return RunDeal(std::cin, std::cout, std::cerr, BuiltInModes());

    const auto mode = FindMode(modeId);
    if (!mode) {
        std::string known;
        for (const MasterMode& m : BuiltInModes()) known += " " + m.id;
        fmt::print(stderr, "brixo-sim: unknown mode '{}' (known:{})\n", modeId, known);
        return 2;
    }
    if (seeded) ListExtension::Seed(seed);
    const SimBot bot(*SimBot::Parse(botName));
    SimStats stats{modeId, {}};
    const bool perGame = games <= 20;
    for (int i = 0; i < games; ++i) {
        GameRecord record = PlayGame(*mode, bot, revive == "accept");
        if (perGame)
            fmt::print(stderr, "game {}/{}: score {}, {} placements, {} revives, ended {}\n", i + 1, games,
                       record.score, record.placements, record.revives,
                       record.ended == EndGame::BoomExplode ? "bomb exploded" : "out of moves");
        else if ((i + 1) % 100 == 0 || i + 1 == games)
            fmt::print(stderr, "\r{} / {} games", i + 1, games);
        stats.Add(std::move(record));
    }
    if (!perGame) fmt::print(stderr, "\n");
    std::cout << (json ? stats.Json() + "\n" : stats.Text());
    return 0;
}
