/*
 * Selects a tutorial by walking the MasterTutorial list in order and returning the first match.
 * One search goes by mode id; the other combines the first-start flag with the player's
 * UserTutorial record. Both skip null entries and answer null when there is no list.
 */
#include "data/records/MasterTutorial.h"

#include <algorithm>

#include "data/Data.h"
#include "data/records/UserTutorial.h"

namespace Blocks {

std::shared_ptr<MasterTutorial> MasterTutorial::FindByModeId(const std::string& modeId) {
    auto tutorials = Fundamental::Data::Alls<MasterTutorial>();
    if (!tutorials) return nullptr;
    for (const auto& tutorial : *tutorials)
        if (tutorial && std::find(tutorial->modes.begin(), tutorial->modes.end(), modeId) != tutorial->modes.end())
            return tutorial;
    return nullptr;
}

std::shared_ptr<MasterTutorial> MasterTutorial::FirstRunDue() {
    auto tutorials = Fundamental::Data::Alls<MasterTutorial>();
    if (!tutorials) return nullptr;
    for (const auto& tutorial : *tutorials) {
        if (!tutorial || !tutorial->firstOpenApp) continue;
        // Looked up, not created: asking must not add a record.
        const auto done = Fundamental::Data::Find<UserTutorial>(tutorial->id);
        // A tutorial without a player record counts as unfinished, so it is due.
        if (!done || !done->finished) return tutorial;
    }
    return nullptr;
}

}  // namespace Blocks
