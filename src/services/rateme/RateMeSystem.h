#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "data/records/RateMeRecords.h"
#include "services/rateme/RateMeArgument.h"

namespace Fundamental {
class Analytics;
namespace GUI {
class GUI;
}
}  // namespace Fundamental

namespace Blocks {

// Asks satisfied players for a store rating: first whether they enjoy the
// game, then to rate now, later or not at all. The finish dialog and the
// home scene call it; the dialogs take the clock and version from it.
class RateMeSystem {
public:
    using Clock = std::function<int64_t()>;  // local ticks

    RateMeSystem(Fundamental::GUI::GUI& gui, Fundamental::Analytics* analytics, std::string appVersion,
                 Clock clock = {});

    // False without a store page to rate on (HasStorePage).
    bool IsNeedShowEnjoying(int score) const;
    // The configuration names a real address to rate the game at.
    static bool HasStorePage();
    // The enjoying question; `complete` runs when the whole flow is over.
    void ShowEnjoying(std::function<void()> complete);
    // The rating dialog straight away (the home scene's rate button).
    void ShowRateMeDialog();

    void OnGreat() { UserEnjoying(true); }
    void OnNoSoGreate() { UserEnjoying(false); }
    void UserEnjoying(bool greate);
    void UserActionGreate(UserAction action);

    int64_t Now() const;
    const std::string& AppVersion() const { return _appVersion; }
    RateMeArgument Argument(std::function<void()> complete);

private:
    Fundamental::GUI::GUI& gui;
    Fundamental::Analytics* _analytics;
    std::string _appVersion;
    Clock _clock;
};

}  // namespace Blocks
