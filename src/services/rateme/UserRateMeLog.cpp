/*
 * Applies the asking rules to the player's single UserRateMe record and writes the answers into
 * it. Each call fetches the record afresh from the data store, so no state is kept here. The
 * answer methods stamp time and version, which IsNeedShowEnjoying later compares with the running
 * app.
 */
#include "services/rateme/UserRateMeLog.h"

#include <stdexcept>

#include "data/Data.h"
#include "services/LocalTicks.h"

namespace Blocks {

namespace {

std::shared_ptr<UserRateMe> Record() {
    auto record = Fundamental::Data::Get<UserRateMe>();
    if (!record) throw std::logic_error("UserRateMe is not registered in the data store");
    return record;
}

}  // namespace

// With one dot, as in "1.4", the second search gives npos and substr keeps the whole text.
std::string UserRateMeLog::SplitVersion(const std::string& version) {
    const auto first = version.find('.');
    if (first == std::string::npos) return "";
    const auto second = version.find('.', first + 1);
    return version.substr(0, second);
}

bool UserRateMeLog::IsNeedShowEnjoying(int score, const std::string& appVersion, int64_t now) {
    const auto record = Record();
    const auto master = Fundamental::Data::Get<MasterRateMe>();
    // A new minor version (or a player never asked) starts over, for a good game.
    if (SplitVersion(record->LastVersion) != SplitVersion(appVersion)) return master && score >= master->score;
    // Within the same minor version an unhappy answer, a rating or a refusal ends the asking;
    // "later" goes on to the waiting time.
    if (record->UserEnjoying == UserEnjoying::NotSoGreate) return false;
    if (record->UserAction == UserAction::Rate || record->UserAction == UserAction::NoThanks) return false;
    // Integer division drops the started day: 47 hours after the last appearance count as 1, so a
    // nextDay of 2 still says no.
    const int64_t wholeDays = (now - record->LastAppear) / Fundamental::LocalTicks::PER_DAY;
    return wholeDays >= (master ? master->nextDay : 1);
}

void UserRateMeLog::UserEnjoyingNotSoGreate(const std::string& appVersion, int64_t now) {
    auto record = Record();
    record->LastAppear = now;
    record->UserEnjoying = UserEnjoying::NotSoGreate;
    record->LastVersion = appVersion;
    Fundamental::Data::SaveRecord(*record);
}

void UserRateMeLog::UserActionGreate(UserAction action, const std::string& appVersion, int64_t now) {
    auto record = Record();
    record->LastAppear = now;
    record->UserEnjoying = UserEnjoying::Greate;
    record->LastVersion = appVersion;
    record->UserAction = action;
    Fundamental::Data::SaveRecord(*record);
}

}  // namespace Blocks
