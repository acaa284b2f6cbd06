/*
 * Replays a recorded game from its mode, seed and moves and checks the score it claims. RunReplay
 * fetches the text from a file or standard input and hands it to RunReplayText, which validates
 * it, runs GameReplay and prints a report as text or JSON. ReplayFileText writes the form that
 * RunReplayText reads. Status 0 means a legal log whose score agrees, 1 an illegal log or a
 * different score, 2 input that could not be replayed.
 */
#include "ReplayCommand.h"

#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/flow/BrixoGame.h"
#include "game/replay/GameReplay.h"

namespace Blocks::Sim {

namespace {

// A log of every move a player could make fits in far less.
constexpr std::size_t MAX_FILE_BYTES = 4 << 20;

// Marks faults in the input; RunReplayText catches this type and JSON errors, and lets other
// exceptions pass.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string StringField(const nlohmann::json& doc, const char* name) {
    const auto it = doc.find(name);
    if (it == doc.end() || !it->is_string()) throw BadInput(fmt::format("\"{}\" must be a string", name));
    return it->get<std::string>();
}

const char* EndName(EndGame e) {
    switch (e) {
        case EndGame::OutOfMove: return "out of moves";
        case EndGame::TimeOut: return "time out";
        case EndGame::BoomExplode: return "bomb exploded";
        default: return "still playing";
    }
}

}  // namespace

// The member names and the hex form of the seed must stay in step with what RunReplayText looks
// up.
std::string ReplayFileText(const std::string& modeId, uint64_t seed, const std::string& moves, int32_t score) {
    return nlohmann::json{
               {"mode", modeId}, {"seed", BrixoGame::RawData::HexOf(seed)}, {"moves", moves}, {"score", score}}
               .dump() +
           "\n";
}

int RunReplayText(const std::string& text, std::ostream& out, std::ostream& err, const std::vector<MasterMode>& modes,
                  bool json) {
    try {
        if (text.size() > MAX_FILE_BYTES) throw BadInput("the file is larger than any move log");
        nlohmann::json doc = nlohmann::json::parse(text);
        if (!doc.is_object()) throw BadInput("input must be one JSON object");
        // A player record carries its saved game inside; that inner object replaces the document,
        // so the lookups below serve both kinds of file.
        if (doc.contains("backupGame")) {
            if (!doc["backupGame"].is_object()) throw BadInput("the player record holds no saved game");
            nlohmann::json saved = doc["backupGame"];
            doc = std::move(saved);
        }
        // A replay file says "mode", a saved game "modeId"; when both are present "mode" wins.
        const std::string modeId = doc.contains("mode") ? StringField(doc, "mode") : StringField(doc, "modeId");
        const MasterMode* mode = nullptr;
        for (const MasterMode& m : modes)
            if (m.id == modeId) mode = &m;
        if (!mode) throw BadInput("unknown mode '" + modeId + "'");
        const auto seed = BrixoGame::RawData::ParseHex(StringField(doc, "seed"));
        if (!seed) throw BadInput("\"seed\" must be 16 hex digits (a saved game without one cannot be replayed)");
        MoveLog log;
        // A malformed log throws std::invalid_argument, which the outer handlers do not catch, so
        // it is turned into BadInput. A BadInput from StringField is a runtime_error and passes
        // this handler by.
        try {
            log = MoveLog::Decode(StringField(doc, "moves"));
        } catch (const std::invalid_argument& e) {
            throw BadInput(e.what());
        }
        std::optional<int64_t> claimed;
        if (doc.contains("score")) {
            if (!doc["score"].is_number_integer()) throw BadInput("\"score\" must be an integer");
            // Read as 64 bits: cut to 32, a claim of 4294967396 would become 100 and could match a
            // real score.
            claimed = doc["score"].get<int64_t>();
        }

        const ReplayReport r = GameReplay::Run(*mode, *seed, log);
        // A file without a score claims nothing, so it counts as matching.
        const bool matches = !claimed || *claimed == r.score;
        if (json) {
            nlohmann::json o{
                {"mode", modeId},       {"legal", r.legal},          {"score", r.score}, {"placements", r.placements},
                {"revives", r.revives}, {"ended", EndName(r.ended)}, {"over", r.over},   {"lastTimeMs", r.lastTimeMs}};
            if (!r.legal) o["error"] = r.error;
            if (claimed) o["claimedScore"] = *claimed;
            out << o.dump() << "\n";
        } else {
            out << fmt::format("mode {}: {} moves, {} placements, {} revives, score {}, {}, {:.1f} s of play\n", modeId,
                               log.moves.size(), r.placements, r.revives, r.score, EndName(r.ended),
                               r.lastTimeMs / 1000.0);
            if (!r.legal) out << "illegal: " << r.error << "\n";
            // The claim is present here, because a missing one would have made `matches` true.
            if (!matches) out << fmt::format("the log scores {}, the file claims {}\n", r.score, *claimed);
        }
        // Reads as (legal and matching) ? 0 : 1, since && binds tighter than the conditional.
        return r.legal && matches ? 0 : 1;
    } catch (const nlohmann::json::exception& e) {
        err << "brixo-sim replay: not valid JSON: " << e.what() << "\n";
    } catch (const BadInput& e) {
        err << "brixo-sim replay: " << e.what() << "\n";
    }
    return 2;
}

int RunReplay(const std::string& path, std::ostream& out, std::ostream& err, const std::vector<MasterMode>& modes,
              bool json) {
    std::string text;
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            err << "brixo-sim replay: cannot read " << path << "\n";
            return 2;
        }
        char buffer[65536];
        // The last, short read fails but still delivers bytes, hence the gcount test. A file of
        // 70000 bytes gives 65536, then 4464 with read() false, then 0, which ends the loop.
        while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
            text.append(buffer, static_cast<std::size_t>(file.gcount()));
            // Stopping just past the limit is enough: RunReplayText tests the same limit and
            // refuses the text, so the rest need not be read.
            if (text.size() > MAX_FILE_BYTES) break;
        }
    }
    return RunReplayText(text, out, err, modes, json);
}

}  // namespace Blocks::Sim
