/*
 * Keeps the list of pending score reports short. Adding a report appends it and at once prunes the
 * list to one entry per mode, while removal matches by the hash of mode and score.
 */
#include "data/records/RequestCache.h"

#include <functional>
#include <map>

namespace Fundamental {

std::size_t SubmitScoreArgument::Hash(int32_t score, const std::string& mode) {
    return std::hash<std::string>{}(mode + "_" + std::to_string(score));
}

void RequestCache::AddSubmitScore(int32_t score, const std::string& mode, const std::string& gameId,
                                  const std::string& moves) {
    submitScores.push_back({score, mode, gameId, moves});
    RemoveLowerScore();
}

void RequestCache::RemoveLowerScore() {
    std::map<std::string, std::size_t> best;  // mode -> index of its best entry
    for (std::size_t i = 0; i < submitScores.size(); ++i) {
        auto [it, added] = best.emplace(submitScores[i].mode, i);
        // Using >= lets a later equal score win: 50, 80, 80 for one mode leaves index 2 as best.
        if (!added && submitScores[i].score >= submitScores[it->second].score) it->second = i;
    }
    std::vector<SubmitScoreArgument> kept;
    // Walking by index keeps the survivors in their original order.
    for (std::size_t i = 0; i < submitScores.size(); ++i)
        if (best[submitScores[i].mode] == i) kept.push_back(std::move(submitScores[i]));
    submitScores = std::move(kept);
}

void RequestCache::RemoveSubmitScore(int32_t score, const std::string& mode) {
    const std::size_t hash = SubmitScoreArgument::Hash(score, mode);
    // The game id is not compared, only mode and score.
    std::erase_if(submitScores, [hash](const SubmitScoreArgument& entry) { return entry.HashCode() == hash; });
}

}  // namespace Fundamental
