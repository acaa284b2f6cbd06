/*
 * Holds unsent games in memory and in key-value storage at once, each game under a key built from
 * its place number. Load fills the list and sets the next place, so it has to run before Add.
 * Places only grow while the list is in use, which keeps the entries in sending order without
 * sorting again. Add, Replace and Remove change both copies; when storage fails, the copy in
 * memory still changes and serves for the rest of the run.
 */
#include "services/leaderboard/PendingGames.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/Data.h"
#include "data/records/RequestCache.h"
#include "engine/Log.h"

namespace Fundamental {

namespace {

constexpr std::size_t PLACE_DIGITS = 12;

// The strict reverse of KeyOf: the prefix followed by "000000000042" gives 42. Any other length or
// a non-digit gives nothing, so unrelated keys, the old list's among them, are passed over.
std::optional<uint64_t> PlaceOf(const std::string& key) {
    const std::string prefix = PendingGames::KEY_PREFIX;
    if (key.size() != prefix.size() + PLACE_DIGITS || key.rfind(prefix, 0) != 0) return std::nullopt;
    uint64_t place = 0;
    for (std::size_t i = prefix.size(); i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return std::nullopt;
        place = place * 10 + static_cast<uint64_t>(key[i] - '0');
    }
    return place;
}

}  // namespace

std::string PendingGames::KeyOf(uint64_t place) { return fmt::format("{}{:012}", KEY_PREFIX, place); }

std::string PendingGames::Encode(const Game& game) {
    nlohmann::json text{{"mode", game.mode},   {"score", game.score},       {"gameId", game.gameId},
                        {"moves", game.moves}, {"playedAt", game.playedAt}, {"held", game.held}};
    // By default dump throws on text that is not valid UTF-8; with this handler the bad bytes are
    // replaced and the game can still be stored.
    return text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<PendingGames::Game> PendingGames::Decode(const std::string& text) {
    // With exceptions turned off, unreadable text yields a discarded value, which fails the object
    // test below.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    Game game;
    // Mode and score must be present, as at() throws without them. The other fields fall back to
    // defaults when absent, but a value of the wrong type throws as well and rejects the whole
    // row.
    try {
        game.mode = json.at("mode").get<std::string>();
        game.score = json.at("score").get<int32_t>();
        game.gameId = json.value("gameId", std::string());
        game.moves = json.value("moves", std::string());
        game.playedAt = json.value("playedAt", int64_t{0});
        game.held = json.value("held", false);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    if (game.mode.empty()) return std::nullopt;
    return game;
}

bool PendingGames::Store(const std::string& key, const std::string& text) {
    return Data::Storage().SetString(key, text) && Data::Storage().Flush();
}

void PendingGames::Load(const std::function<std::string()>& newGameId) {
    _entries.clear();
    IKeyValueStorage& storage = Data::Storage();
    bool changed = false;
    for (const std::string& key : storage.Keys()) {
        const auto place = PlaceOf(key);
        if (!place) continue;
        const auto game = Decode(storage.GetString(key, ""));
        if (!game) {
            // Nothing can send it; it must not stay in the way of the others.
            Engine::Log::Error("A pending game could not be read and is dropped: " + key);
            // The delete stands first so that it runs even when changed is already true.
            changed = storage.DeleteKey(key) || changed;
            continue;
        }
        _entries.push_back({*place, *game});
    }
    // No order is assumed of the storage's keys; the rest of the class relies on the oldest game
    // coming first.
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.place < b.place; });
    _next = _entries.empty() ? 1 : _entries.back().place + 1;

    // The list of older versions: each entry becomes a game of its own. The
    // total was the client's sum, which the service now makes itself.
    if (auto old = Data::Get<RequestCache>(); old && !old->submitScores.empty()) {
        for (const SubmitScoreArgument& entry : old->submitScores) {
            // A total is not a game, and an entry with no mode could not be decoded again.
            if (entry.mode.empty() || entry.mode == "total") continue;
            Game game{entry.mode, entry.score, entry.gameId, entry.moves};
            // An entry without an id gets a new one and loses its moves, so it counts as
            // unverified.
            if (game.gameId.empty()) game = {entry.mode, entry.score, newGameId(), ""};
            _entries.push_back({_next++, std::move(game)});
        }
        old->submitScores.clear();
        // Cutting before the write below means dropped games are not stored again.
        Cut();
        for (const Entry& entry : _entries) storage.SetString(KeyOf(entry.place), Encode(entry.game));
        // One commit: the moved games and the emptied old list go together.
        Data::SaveRecord(*old);
        return;
    }
    // Cut stands first here for the same reason as the delete above: it must run whatever changed
    // holds.
    changed = Cut() || changed;
    if (changed) storage.Flush();
}

// Deletes the rows of dropped games but does not flush; the callers commit.
bool PendingGames::Cut() {
    if (_entries.size() <= CAP) return false;
    std::size_t excess = _entries.size() - CAP;
    std::size_t unverified = 0, verified = 0;
    // Unverified first: a verified game is the one the boards show.
    for (const bool dropVerified : {false, true}) {
        // With 1003 games, 3 must go. If 2 are unverified, the first pass drops both and the
        // second drops the oldest verified one.
        for (auto it = _entries.begin(); it != _entries.end() && excess > 0;) {
            if (it->game.Verified() != dropVerified) {
                ++it;
                continue;
            }
            Data::Storage().DeleteKey(KeyOf(it->place));
            it = _entries.erase(it);
            --excess;
            ++(dropVerified ? verified : unverified);
        }
    }
    Engine::Log::Warning(
        fmt::format("More than {} games wait for the score service: the oldest {} unverified and {} "
                    "verified of them are dropped",
                    CAP, unverified, verified));
    return true;
}

uint64_t PendingGames::Add(Game game) {
    const uint64_t place = _next++;
    if (!Store(KeyOf(place), Encode(game)) && !Data::SaveHeldBack())
        Engine::Log::Error("A finished game could not be stored for the score service; it is kept for this run");
    _entries.push_back({place, std::move(game)});
    // The new game can itself be the one dropped, if the list is full of verified games and it is
    // unverified. The returned place is then no longer found, and Replace gives false for it.
    if (Cut()) Data::Storage().Flush();
    return place;
}

// The game keeps its place and so its turn in the queue. This is also how a held game is released:
// its replacement comes with held unset.
bool PendingGames::Replace(uint64_t place, Game game) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [place](const Entry& e) { return e.place == place; });
    if (it == _entries.end()) return false;
    if (!Store(KeyOf(place), Encode(game)) && !Data::SaveHeldBack())
        Engine::Log::Error("A pending game could not be stored again; it is kept for this run");
    it->game = std::move(game);
    return true;
}

void PendingGames::Remove(uint64_t place) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [place](const Entry& e) { return e.place == place; });
    if (it == _entries.end()) return;
    // Taken out of memory before storage is touched, so a failed delete does not lead to the game
    // being sent again in this run.
    _entries.erase(it);
    if (!(Data::Storage().DeleteKey(KeyOf(place)) && Data::Storage().Flush()) && !Data::SaveHeldBack())
        Engine::Log::Error("A game the score service has could not be taken off the pending list");
}

// A held game is stepped over and does not block later ones. The pointer leads into the vector, so
// use it before the next Add, Remove or Load.
const PendingGames::Entry* PendingGames::NextToSend() const {
    for (const Entry& entry : _entries)
        if (!entry.game.held) return &entry;
    return nullptr;
}

const PendingGames::Entry* PendingGames::Find(uint64_t place) const {
    for (const Entry& entry : _entries)
        if (entry.place == place) return &entry;
    return nullptr;
}

}  // namespace Fundamental
