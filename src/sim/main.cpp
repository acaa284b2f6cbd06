// brixo-sim: plays games of a mode with a built-in player and prints what
// happened, and answers what the dealer gives for a board, for designers
// tuning modes without a window.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "DealCommand.h"
#include "DefaultsCommand.h"
#include "ModeCatalog.h"
#include "ReplayCommand.h"
#include "SimBot.h"
#include "SimGame.h"
#include "SimStats.h"
#include "data/Data.h"
#include "game/board/ListExtension.h"
#include "game/flow/BrixoGame.h"

using namespace Blocks;
using namespace Blocks::Sim;

namespace {

// Wording for the per-game progress line; None shares the text of OutOfMove.
const char* EndText(EndGame e) {
    switch (e) {
        case EndGame::BoomExplode: return "bomb exploded";
        case EndGame::TimeOut: return "time out";
        default: return "out of moves";
    }
}

// Runs the games one after another and prints the statistics at the end. Progress and errors go to
// stderr and only the result goes to stdout, so JSON output can be piped. Returns 0, or 2 for an
// unknown mode or a log that cannot be written.
int Play(const ModeCatalog& catalog, const std::string& modeId, int games, std::optional<uint32_t> seed,
         std::optional<uint64_t> gameSeed, const std::string& botName, bool acceptRevive, bool json,
         const std::string& saveLog) {
    const auto mode = catalog.Find(modeId);
    if (!mode) {
        fmt::print(stderr, "brixo-sim: unknown mode '{}' (known: {})\n", modeId, catalog.Ids());
        return 2;
    }
    // Seeded once, before the loop: seeding per game would restart the random sequence each time.
    if (seed) ListExtension::Seed(*seed);
    // Parse cannot come back empty here because --bot accepts only the two names it knows. A new
    // bot name has to be added in both places.
    const SimBot bot(*SimBot::Parse(botName));
    SimStats stats{modeId, {}};
    // A handful of games gets a line each; a long run shows its progress.
    const bool perGame = games <= 20;
    for (int i = 0; i < games; ++i) {
        // A given game seed is passed to every game, so all of them are dealt from the same one;
        // the random bot still picks its drops through ListExtension.
        GameRecord record = PlayGame(*mode, bot, acceptRevive, gameSeed);
        // Only the last game is written, and it has to happen before the record is moved into the
        // statistics below.
        if (!saveLog.empty() && i + 1 == games) {
            std::ofstream file(saveLog, std::ios::binary | std::ios::trunc);
            file << ReplayFileText(modeId, record.seed, record.log.Encode(), record.score);
            // Flushing here brings out a failed open or a failed write while it can still be
            // reported. The run then ends with 2 and prints no statistics.
            if (!file.flush()) {
                fmt::print(stderr, "brixo-sim: cannot write {}\n", saveLog);
                return 2;
            }
        }
        // Up to 20 games print a line each. Beyond that one line is rewritten through \r every 50
        // games and at the last: 120 games show 50, 100 and 120.
        if (perGame)
            fmt::print(stderr, "game {}/{}: score {}, {} placements, {} revives, {}\n", i + 1, games, record.score,
                       record.placements, record.revives, EndText(record.ended));
        else if ((i + 1) % 50 == 0 || i + 1 == games) fmt::print(stderr, "\r{} / {} games", i + 1, games);
        // The record is moved from, so nothing after this may read it.
        stats.Add(std::move(record));
    }
    // Ends the line that the \r progress kept rewriting.
    if (!perGame) fmt::print(stderr, "\n");
    std::cout << (json ? stats.Json() + "\n" : stats.Text()) << std::flush;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Brixo simulator: plays games of a mode with a built-in player, or tells which pieces the "
        "dealer gives for a board."};
    // Exactly one subcommand must be given; the dispatch at the end relies on it to treat whatever
    // is left as play.
    app.require_subcommand(1);
    std::string master = ModeCatalog::ShippedMaster().string();
    // The same variable is bound again on each subcommand, so the option works before or after the
    // subcommand's name.
    app.add_option("--master", master, "master document holding the modes")->capture_default_str();
    std::string dataDir;
    app.add_option("--data-dir", dataDir,
                   "player data folder, as for every Brixo program (the simulator keeps "
                   "no player data, so it reads and writes nothing there)");

    auto* play = app.add_subcommand(
        "play",
        "Play N games of a mode through the real game and print statistics. Timers do not run in the "
        "simulator: a timed mode plays until it is out of moves.");
    std::string modeId;
    int games = 10;
    // Stays empty when the option is absent, and Play then leaves the shared generator as it is.
    std::optional<uint32_t> seed;
    std::string botName = "greedy";
    std::string revive = "accept";
    bool json = false;
    play->add_option("--mode", modeId, "mode id")->required();
    play->add_option("--games", games, "number of games")->check(CLI::PositiveNumber)->capture_default_str();
    play->add_option("--seed", seed, "random seed (default: a new one per run)");
    play->add_option("--bot", botName, "player: greedy or random")
        ->check(CLI::IsMember({"greedy", "random"}))
        ->capture_default_str();
    play->add_option("--revive", revive, "answer to every revive the mode allows: accept or decline")
        ->check(CLI::IsMember({"accept", "decline"}))
        ->capture_default_str();
    std::string gameSeedHex;
    // Kept as text and checked during parsing, so a bad seed is reported as a usage error; it
    // becomes a number only after parsing.
    play->add_option("--game-seed", gameSeedHex,
                     "deal every game from this 64-bit game seed (16 hex digits, as the score service deals "
                     "and a watched game shows); --seed still seeds the run")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // For a CLI11 validator an empty string means accepted and any other text is the
                // error. The message quotes at most 40 characters of the input.
                if (BrixoGame::RawData::ParseHex(text)) return "";
                return "a game seed is 16 lowercase hex digits (0-9, a-f), not '" + text.substr(0, 40) + "'";
            },
            "HEX16"));
    play->add_flag("--json", json, "print one JSON object instead of text");
    std::string saveLog;
    play->add_option("--save-log", saveLog, "write the last game's seed and moves to FILE, for `replay`");
    play->add_option("--master", master, "master document holding the modes");

    auto* deal = app.add_subcommand(
        "deal",
        "Read {\"mode\": ID, \"board\": [[row 0 values], ...], \"orders\": [[piece names], [...], [...]]} "
        "from standard input and print {\"pieces\": [three names in slot order], \"fallback\": true|false}.");
    deal->add_option("--master", master, "master document holding the modes");

    auto* replay = app.add_subcommand(
        "replay",
        "Replay a logged game (a --save-log file, a saved game or a player record holding one; - for standard "
        "input) through the real rules and print what it came to. Status 0: legal and scores what it claims; "
        "1: an illegal move or another score; 2: unreadable input.");
    std::string replayFile;
    replay->add_option("FILE", replayFile, "the log to replay")->required();
    bool replayJson = false;
    replay->add_flag("--json", replayJson, "print one JSON object instead of text");
    replay->add_option("--master", master, "master document holding the modes");

    auto* defaults = app.add_subcommand(
        "defaults",
        "Write DefaultMaster.json and DefaultUser.json into DIR from the data store's defaults: each record's own "
        "defaults with the records of the master document (--master) and of the user document (--user) laid "
        "over them, compact, in the store's order. The shipped assets folder is kept unless --over-assets.");
    std::string defaultsOut;
    // Taken from the folder of the shipped master, whatever --master says.
    std::string defaultsUser = (ModeCatalog::ShippedMaster().parent_path() / Fundamental::Data::DefaultUser).string();
    bool overAssets = false;
    defaults->add_option("--out", defaultsOut, "folder to write both documents into")->required();
    defaults->add_option("--master", master, "master document read (default: the shipped one)");
    defaults->add_option("--user", defaultsUser, "user document read (default: the shipped one)");
    defaults->add_flag("--over-assets", overAssets, "allow writing over the shipped assets folder");

    // Returns from main on a usage error or after printing help, so the code below sees only
    // checked options.
    CLI11_PARSE(app, argc, argv);

    // Handled before the catalogue is loaded, since it takes document paths rather than parsed
    // modes.
    if (defaults->parsed())
        return RunDefaults({master, defaultsUser, defaultsOut, ModeCatalog::ShippedMaster().parent_path(), overAssets},
                           std::cout, std::cerr);
    try {
        // Needed by all three remaining commands, so a master that fails to load by throwing ends
        // each of them with status 2.
        const ModeCatalog catalog = ModeCatalog::Load(master);
        if (deal->parsed()) return RunDeal(std::cin, std::cout, std::cerr, catalog.Modes());
        if (replay->parsed()) return RunReplay(replayFile, std::cout, std::cerr, catalog.Modes(), replayJson);
        std::optional<uint64_t> gameSeed;
        // The validator already accepted this text, so the parse gives a value. An absent option
        // leaves gameSeed empty and PlayGame does not seed the game itself.
        if (!gameSeedHex.empty()) gameSeed = BrixoGame::RawData::ParseHex(gameSeedHex);
        return Play(catalog, modeId, games, seed, gameSeed, botName, revive == "accept", json, saveLog);
    } catch (const std::exception& e) {
        // Also catches the logic errors PlayGame throws when a game stops where it should not,
        // ending the run without statistics.
        fmt::print(stderr, "brixo-sim: {}\n", e.what());
        return 2;
    }
}
