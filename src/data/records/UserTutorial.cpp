/*
 * Answers and records tutorial progress by mode: Covering finds the master tutorial, whose id then
 * selects the player's entry.
 */
#include "data/records/UserTutorial.h"

#include "data/Data.h"

namespace Blocks {

std::shared_ptr<MasterTutorial> UserTutorial::Covering(const std::string& modeId) {
    return MasterTutorial::FindByModeId(modeId);
}

bool UserTutorial::IsFinished(const std::string& modeId) {
    auto tutorial = Covering(modeId);
    if (!tutorial) return true;
    auto record = Fundamental::Data::Get<UserTutorial>(tutorial->id);
    // A missing entry counts as finished here, though Finish answers false for it, having nothing
    // to mark.
    return !record || record->finished;
}

bool UserTutorial::Finish(const std::string& modeId) {
    auto tutorial = Covering(modeId);
    if (!tutorial) return false;
    auto record = Fundamental::Data::Get<UserTutorial>(tutorial->id);
    if (!record) return false;
    record->finished = true;
    return Fundamental::Data::SaveRecord<UserTutorial>();
}

}  // namespace Blocks
