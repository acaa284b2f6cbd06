/*
 * Links the rating dialogs to the stored rules, the configuration and analytics. A caller asks
 * IsNeedShowEnjoying first, then ShowEnjoying opens the question. Argument gives the dialog
 * callbacks that lead back into this object, where each answer becomes an analytics event. The
 * stored record is read through UserRateMeLog but not written here.
 */
#include "services/rateme/RateMeSystem.h"

#include "data/Data.h"
#include "data/records/RateMeRecords.h"
#include "gui/GUI.h"
#include "gui/widgets/UrlOpener.h"
#include "gui/windows/EnjoyingDialogBase.h"
#include "gui/windows/RateMeDialogBase.h"
#include "services/LocalTicks.h"
#include "services/analytics/Analytics.h"
#include "services/rateme/UserRateMeLog.h"

namespace Blocks {

namespace {

const char* NameOf(UserAction action) {
    switch (action) {
        case UserAction::Rate: return "Rate";
        case UserAction::Later: return "Later";
        case UserAction::NoThanks: return "NoThanks";
        case UserAction::None: break;
    }
    return "None";
}

}  // namespace

RateMeSystem::RateMeSystem(Fundamental::GUI::GUI& g, Fundamental::Analytics* analytics, std::string appVersion,
                           Clock clock)
    : gui(g), _analytics(analytics), _appVersion(std::move(appVersion)), _clock(std::move(clock)) {}

// A clock given to the constructor wins; the default one is an empty function, which tests false
// and falls back to LocalTicks.
int64_t RateMeSystem::Now() const { return _clock ? _clock() : Fundamental::LocalTicks::Now(); }

bool RateMeSystem::HasStorePage() {
    const auto master = Fundamental::Data::Get<MasterRateMe>();
    return master && Fundamental::GUI::UrlOpener::IsRealAddress(master->UrlAndroid);
}

// The store page is tested first, so without one the player's record is not even looked up.
bool RateMeSystem::IsNeedShowEnjoying(int score) const {
    return HasStorePage() && UserRateMeLog::IsNeedShowEnjoying(score, _appVersion, Now());
}

// The callbacks hold a plain `this`, so the system must outlive every dialog given this argument.
RateMeArgument RateMeSystem::Argument(std::function<void()> complete) {
    return {std::move(complete), [this](UserAction action) { UserActionGreate(action); }, [this] { OnGreat(); },
            [this] { OnNoSoGreate(); }};
}

void RateMeSystem::ShowEnjoying(std::function<void()> complete) {
    gui.Show<Fundamental::GUI::EnjoyingDialogBase>({Argument(std::move(complete))});
}

// `complete` is an empty function here, and calling an empty std::function throws, so it must be
// tested before use.
void RateMeSystem::ShowRateMeDialog() { gui.Show<Fundamental::GUI::RateMeDialogBase>({Argument({})}); }

void RateMeSystem::UserEnjoying(bool greate) {
    if (_analytics) _analytics->LogEvent("enjoying", {{"value", std::string(greate ? "Greate" : "Not So Greate")}});
}

void RateMeSystem::UserActionGreate(UserAction action) {
    if (_analytics) _analytics->LogEvent("rate_me", {{"value", std::string(NameOf(action))}});
}

}  // namespace Blocks
