#pragma once
#include "services/leaderboard/IPlayerName.h"

namespace Fundamental {

// The player name before anyone has signed in: whatever the sign-in record
// holds, and no editor.
class OfflinePlayerName : public IPlayerName {
public:
    std::string Name() const override;
    bool EditName(std::function<void()> done) override;
};

}  // namespace Fundamental
